#pragma once
// Whole figures for planner tests in a small fixture text, one object or
// check a line:
//   point NAME x y [fixed]     line NAME a b c (a x + b y + c = 0)
//   circle NAME CENTRE RIM
//   on POINT OBJECT            tangent OBJECT CIRCLE
//   dist P Q value             (an integer distance)
//   check NAME x y             (the expected position after evaluation)
//   radius NAME r              (the expected radius after evaluation)
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AddToEngine.h"
#include "engine/graph/EdgeReplacementRules.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"

struct Figure {
    constraint_engine g;
    std::map<std::string, gobject*> names;
    std::vector<std::pair<std::string, s_vector>> checks;
    std::vector<std::pair<std::string, double>> radii;
    explicit Figure(const std::string& text)
    {
        g.edge_replacer = std::make_unique<SymbolicEdgeReplacer>();
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream w(line);
            std::string op, n;
            if (!(w >> op))
                continue;
            if (op == "point") {
                double x, y;
                std::string fixed;
                w >> n >> x >> y >> fixed;
                auto* p = Add<gpoint>(g, s_vector(x, y));
                if (fixed == "fixed") {
                    p->SetHold(HoldFlag::fixed, true);
                    p->SetHold(HoldFlag::held, false);
                }
                names[n] = p;
            } else if (op == "line") {
                double a, b, c;
                w >> n >> a >> b >> c;
                names[n] = Add<gline>(g, s_line(s_vector(a, b), SCReal(c)));
            } else if (op == "circle") {
                std::string c, r;
                w >> n >> c >> r;
                names[n] = Add<gcircle>(g, static_cast<gpoint*>(names.at(c)), static_cast<gpoint*>(names.at(r)));
            } else if (op == "on") {
                std::string a, b;
                w >> a >> b;
                Add<gincidence>(g, names.at(a), names.at(b));
            } else if (op == "tangent") {
                std::string a, b;
                w >> a >> b;
                Add<gtangency>(g, names.at(a), names.at(b));
            } else if (op == "dist") {
                std::string a, b;
                int v;
                w >> a >> b >> v;
                Add<SymDistance>(g, names.at(a), names.at(b), SymScalar::ConstructInt(v), SCReal(double(v)), false);
            } else if (op == "check") {
                double x, y;
                w >> n >> x >> y;
                checks.push_back({n, s_vector(x, y)});
            } else if (op == "radius") {
                double r;
                w >> n >> r;
                radii.push_back({n, r});
            } else {
                ADD_FAILURE() << "unknown fixture line: " << line;
            }
        }
    }
    // Every original (not derived) constraint holds within tolerance.
    void ExpectSatisfied(double tolerance) const
    {
        for (const SCGObject& o : g.objects.Items()) {
            if (o->IsActive() && o->IsEdge() && !o->temporary) {
                EXPECT_TRUE(o->IsSatisfied(SCReal(tolerance))) << o->GetTypeId();
            }
        }
    }
    void ExpectChecks(double tolerance) const
    {
        for (const auto& [n, pos] : checks) {
            EXPECT_NEAR(names.at(n)->as_point().x.value, pos.x.value, tolerance) << n;
            EXPECT_NEAR(names.at(n)->as_point().y.value, pos.y.value, tolerance) << n;
        }
        for (const auto& [n, r] : radii)
            EXPECT_NEAR(names.at(n)->GetRadius().value, r, tolerance) << n;
    }
};
