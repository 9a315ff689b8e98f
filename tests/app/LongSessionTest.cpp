// Long sessions of random real events in the running program: drawing,
// measurements, selections and drags, zooms far in and out, undo and redo.
// Resident memory is sampled every second and every undo and redo is timed;
// the session fails when memory passes kMemoryBoundMiB or a step takes a
// second or more. Seeded and printed, so that a failing session is run again
// with its seed. Not part of the normal suite (it runs for minutes):
//   xvfb-run -a build/tests/app/test_app_long_session
// PL_SESSION_SEEDS (comma-separated, default 1,2,3,4) and
// PL_SESSION_MINUTES (each, default 5) choose the sessions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DeskTestSupport.h"
#include "PanelTestSupport.h"
#include "ResidentMemory.h"
#include "items/vxPoint.h"

namespace {

// What a session may hold: a figure of some dozens of objects with its
// undo history, measured values and pictures at any zoom. The sessions
// that grew without end went past 1 GiB within minutes.
constexpr long kMemoryBoundMiB = 600;
constexpr double kStepBoundSeconds = 1.0;

std::vector<unsigned> Seeds()
{
    std::vector<unsigned> seeds;
    const char* text = std::getenv("PL_SESSION_SEEDS");
    std::stringstream list(text != nullptr && *text != '\0' ? text : "1,2,3,4");
    std::string item;
    while (std::getline(list, item, ','))
        if (!item.empty())
            seeds.push_back(static_cast<unsigned>(std::stoul(item)));
    return seeds;
}

double Minutes()
{
    const char* text = std::getenv("PL_SESSION_MINUTES");
    return text != nullptr && *text != '\0' ? std::atof(text) : 5.0;
}

using Clock = std::chrono::steady_clock;

struct Session {
    Desk& d;
    std::mt19937 random;
    Clock::time_point lastSample = Clock::now();
    long highest = 0;
    double slowest = 0;
    int steps = 0, samples = 0, slow = 0;
    std::string slowestWhat;

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
    wxPoint Anywhere()
    {
        const wxSize size = d.Canvas()->GetClientSize();
        return wxPoint(Uniform(20, std::max(21, size.x - 20)), Uniform(20, std::max(21, size.y - 20)));
    }
    // A point of the figure in view, else anywhere.
    wxPoint SomePoint()
    {
        const auto points = d.All<vxPoint>();
        const wxSize size = d.Canvas()->GetClientSize();
        std::vector<wxPoint> shown;
        for (const auto& p : points) {
            const wxPoint at = d.Device(p->GetPosition());
            if (at.x > 5 && at.y > 5 && at.x < size.x - 5 && at.y < size.y - 5)
                shown.push_back(at);
        }
        return shown.empty() ? Anywhere() : shown[Uniform(0, static_cast<int>(shown.size()) - 1)];
    }
    void Sample()
    {
        if (Clock::now() - lastSample < std::chrono::seconds(1))
            return;
        lastSample = Clock::now();
        highest = std::max(highest, ResidentMiB());
        ++samples;
    }
    void Timed(const char* what, int key, int modifiers)
    {
        const Clock::time_point start = Clock::now();
        d.user.Char(key, modifiers);
        // Until the step has been handled and painted.
        d.Pause(1);
        d.Canvas()->Update();
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        ++steps;
        if (took >= kStepBoundSeconds)
            ++slow;
        if (took > slowest) {
            slowest = took;
            slowestWhat = what;
        }
    }
    void Tool(const char* command) { d.ClickPaneButton(command); }
    void Measure()
    {
        d.Click(SomePoint());
        d.Click(SomePoint(), true);
        static const char* const kMeasures[] = {"CALC_DISTANCE_SYMBOLIC", "CALC_DISTANCE_REAL"};
        wxCommandEvent measure(wxEVT_MENU, wxXmlResource::GetXRCID(kMeasures[Uniform(0, 1)]));
        d.Frame().GetEventHandler()->ProcessEvent(measure);
        d.Pause(2);
    }
    // The kind of the last action, for the report of a jump in memory.
    int lastKind = -1;
    void Act()
    {
        switch (lastKind = Uniform(0, 11)) {
        case 0:
            Tool("DRAW_POINT_MODE");
            for (int i = Uniform(1, 3); i > 0; --i)
                d.Click(Anywhere());
            break;
        case 1:
            Tool("DRAW_LINE_SEGMENT_MODE");
            d.Click(SomePoint());
            d.Click(Uniform(0, 1) ? SomePoint() : Anywhere());
            break;
        case 2:
            Tool("DRAW_CIRCLE_MODE");
            d.Click(SomePoint());
            d.Click(Anywhere());
            break;
        case 3:
            d.Key(WXK_ESCAPE);
            Measure();
            break;
        case 4:
            d.Key(WXK_ESCAPE);
            d.Drag(SomePoint(), Anywhere(), Uniform(3, 12));
            break;
        case 5:
        case 6:
            // Zooms come in runs, as a user's do: far in, then out again.
            d.MoveTo(Uniform(0, 1) ? SomePoint() : Anywhere());
            for (int i = Uniform(1, 8), in = Uniform(0, 2); i > 0; --i)
                d.Key(in != 0 ? '=' : '-', in != 0 ? (wxMOD_CONTROL | wxMOD_SHIFT) : wxMOD_CONTROL);
            break;
        case 7:
        case 8:
            for (int i = Uniform(1, 6); i > 0; --i)
                Timed("undo", 'z', wxMOD_CONTROL);
            break;
        case 9:
            for (int i = Uniform(1, 6); i > 0; --i)
                Timed("redo", 'y', wxMOD_CONTROL);
            break;
        case 10:
            d.Key(WXK_ESCAPE);
            d.Click(SomePoint());
            for (int i = Uniform(1, 5); i > 0; --i)
                d.Key(WXK_LEFT + Uniform(0, 3), Uniform(0, 1) ? wxMOD_SHIFT : wxMOD_NONE);
            break;
        default:
            d.Key(WXK_ESCAPE);
            d.Click(Anywhere());
            break;
        }
    }
};

}  // namespace

TEST(LongSession, MemoryStaysBoundedAndEveryUndoAndRedoTakesUnderASecond)
{
    const double minutes = Minutes();
    for (const unsigned seed : Seeds()) {
        std::printf("session seed %u, %.1f minutes\n", seed, minutes);
        std::fflush(stdout);
        Desk d;
        AnsweredBoxes boxes;
        Session session{d, std::mt19937(seed)};
        const Clock::time_point end =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(minutes * 60));
        const long start = ResidentMiB();
        int actions = 0;
        long before = ResidentMiB();
        while (Clock::now() < end) {
            session.Act();
            ++actions;
            // What made memory jump, to be looked at.
            if (const long now = ResidentMiB(); now > before + 40) {
                std::printf("  action %d (kind %d, zoom %g, %zu items): resident %ld -> %ld MiB\n", actions,
                            session.lastKind, d.View()->GetZoom(), d.Doc()->GetItemSet()->priority.Items().size(),
                            before, now);
                std::fflush(stdout);
                before = now;
            }
            session.Sample();
            // Past the memory bound the session only grows slower.
            if (session.highest > kMemoryBoundMiB)
                break;
        }
        std::printf("seed %u: %d actions, %zu items, resident %ld -> highest %ld -> at the end %ld MiB (%d samples), "
                    "%d undo/redo steps, %d of a second or more, slowest %.3f s (%s)\n",
                    seed, actions, d.Doc()->GetItemSet()->priority.Items().size(), start, session.highest,
                    ResidentMiB(), session.samples, session.steps, session.slow, session.slowest,
                    session.slowestWhat.c_str());
        std::fflush(stdout);
        EXPECT_LE(session.highest, kMemoryBoundMiB) << "seed " << seed;
        EXPECT_LT(session.slowest, kStepBoundSeconds) << "seed " << seed << ": " << session.slowestWhat;
    }
}
