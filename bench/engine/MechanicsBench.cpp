// Mechanics questions on a four-bar linkage driven by a motor on its crank,
// with a mass on the coupler point and a spring to a fixed point: one point
// velocity, one reaction force, and the accelerations of two released
// constraints (goal: each under 50 ms), each with the figure's values as
// the user's variables (/0) and as plain numbers (/1). The counters show
// how many times each question re-solves the figure.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/mechanics/MechanicsSystem.h"

namespace {

SymScalar Var(const char16_t* name, double value)
{
    return SymScalar::ConstructVariable(SCName::ConstructText(name), SCReal(value));
}
SymScalar Num(double x) { return SymScalar::ConstructReal(SCReal(x)); }

// With numbers set, the crank's angle and the rocker's length are plain
// numbers: the questions then stand placeholders and laws in time in for
// them and solve the figure again, where a value that is a variable of its
// own is differentiated by directly.
struct FourBar {
    explicit FourBar(bool numbers = false)
    {
        bool ok = false;
        A = f.AddPoint(0.0, 0.0);
        f.AddCoordinates(A, Num(0.0), Num(0.0), ok);
        D = f.AddPoint(3.0, 0.0);
        f.AddCoordinates(D, Num(3.0), Num(0.0), ok);
        E = f.AddPoint(1.0, 3.0);
        f.AddCoordinates(E, Num(1.0), Num(3.0), ok);
        B = f.AddPoint(std::cos(1.0), std::sin(1.0));
        C = f.AddPoint(2.6, 1.6);
        arm = f.AddSegment(A, B);
        rocker = f.AddSegment(D, C);
        f.AddDistance(A, B, Var(u"a", 1.0), ok);
        crank = f.AddDirection(arm, numbers ? Num(1.0) : Var(u"\u03b8", 1.0), ok);
        coupler = f.AddDistance(B, C, Var(u"b", std::hypot(2.6 - std::cos(1.0), 1.6 - std::sin(1.0))), ok);
        rockerLength = f.AddDistance(C, D, numbers ? Num(std::hypot(0.4, 1.6)) : Var(u"c", std::hypot(0.4, 1.6)), ok);
        f.ResolveConstraints();
        system = std::make_unique<MechanicsSystem>(f);
        system->AddMechanicsObject(std::make_shared<Motor>(crank, Var(u"\u03c9", 2.0), Num(0.0)));
        system->AddForce(std::make_shared<MassObject>(C, Var(u"m", 1.5)));
        system->AddForce(std::make_shared<SpringDamperActuatorForceObject>(
            C, E, std::make_shared<SpringDamperActuator>(std::make_shared<Spring>(Var(u"k", 4.0), Num(1.0)), nullptr)));
    }
    FigureEngine f;
    SCGObject A, B, C, D, E, arm, rocker, crank, coupler, rockerLength;
    std::unique_ptr<MechanicsSystem> system;
};

void BM_MechanicsVelocity(benchmark::State& state)
{
    FourBar m(state.range(0) != 0);
    SymPair v, a;
    for (auto _ : state) {
        m.system->PointMotion(m.C, v, a);
        benchmark::DoNotOptimize(v[0].GetValue());
    }
    state.counters["resolves_per_question"] =
        static_cast<double>(m.system->resolveCount) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MechanicsVelocity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MechanicsReactionForce(benchmark::State& state)
{
    FourBar m(state.range(0) != 0);
    bool found = false;
    for (auto _ : state) {
        const SymScalar r = m.system->ReactionForce(m.coupler, found);
        benchmark::DoNotOptimize(r.GetValue());
    }
    state.counters["resolves_per_question"] =
        static_cast<double>(m.system->resolveCount) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MechanicsReactionForce)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The crank's motor stays; the crank angle and the rocker's length are
// released (the motor contributes only its speed on a released value).
void BM_MechanicsTwoAccelerations(benchmark::State& state)
{
    FourBar m(state.range(0) != 0);
    m.system->AddMechanicsObject(std::make_shared<FreeConstraint>(m.crank));
    m.system->AddMechanicsObject(std::make_shared<FreeConstraint>(m.rockerLength));
    for (auto _ : state) {
        const bool ok = m.system->SolveAccelerations();
        benchmark::DoNotOptimize(ok);
    }
    state.counters["resolves_per_question"] =
        static_cast<double>(m.system->resolveCount) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MechanicsTwoAccelerations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
