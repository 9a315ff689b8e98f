// Runs a generated program with its runtime under node on a 400 by 300
// canvas whose contexts (the main one and every trace's auxiliary one)
// record their calls, drags a handle with the runtime's own mouse handlers,
// and prints, one line each:
//   CALL context method x y   a recorded moveTo, lineTo, arc or ellipse,
//                             its point in figure coordinates
//   VALUE name value          a named global after the load (and the drag)
//   BOX xmin ymin xmax ymax   the world box
//   DRAG                      between the load's lines and the drag's
//   node shape_calls.js program.js "NAME ..." [fromX fromY toX toY]
// The drag presses at (fromX, fromY), moves in ten steps and releases at
// (toX, toY), in canvas pixels. Any exception exits 1.
"use strict";
const fs = require("fs");
const vm = require("vm");

const [programPath, namesText, ...drag] = process.argv.slice(2);
const names = (namesText || "").split(" ").filter((n) => n.length > 0);
const calls = [];
const recorded = new Set(["moveTo", "lineTo", "arc", "ellipse"]);
function recordingContext(tag) {
    return new Proxy({}, {
        get(target, key) {
            if (key in target)
                return target[key];
            return (...args) => { if (recorded.has(String(key))) calls.push([tag, String(key), args[0], args[1]]); };
        },
        set(target, key, value) { target[key] = value; return true; },
    });
}
const mainContext = recordingContext("main");
const canvas = { width: 400, height: 300, getContext: () => mainContext,
                 getBoundingClientRect: () => ({ left: 0, top: 0, width: 400, height: 300 }) };
let auxCount = 0;
const sandbox = { console, Math, isFinite, isNaN, parseFloat, Infinity, NaN, String, Number, Array, JSON,
                  document: { getElementById: (id) => (id === "display" ? canvas : null),
                              createElement: () => { const c = recordingContext("aux" + auxCount++);
                                                     const aux = { getContext: () => c }; c.canvas = aux; return aux; } },
                  window: {} };
vm.createContext(sandbox);
vm.runInContext(fs.readFileSync(programPath, "utf8"), sandbox, { filename: programPath });
const run = (text) => vm.runInContext(text, sandbox);

function report() {
    const toWorld = run("commonGlobal.screen2World");
    for (const [tag, method, x, y] of calls.splice(0)) {
        const w = toWorld.apply(x, y);
        console.log("CALL " + tag + " " + method + " " + w.x + " " + w.y);
    }
    for (const name of names)
        console.log("VALUE " + name + " " + run(name));
    const box = run("commonGlobal.world");
    console.log("BOX " + box.xmin + " " + box.ymin + " " + box.xmax + " " + box.ymax);
}

run("load()");
report();
if (drag.length === 4) {
    const [x0, y0, x1, y1] = drag.map(Number);
    const event = (x, y) => ({ clientX: x, clientY: y, type: "mousemove", buttons: 1, preventDefault() {} });
    sandbox.onMouseDownCanvas(event(x0, y0));
    for (let i = 1; i <= 10; ++i)
        sandbox.onMouseMoveCanvas(event(x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10));
    sandbox.onMouseUpCanvas({ clientX: x1, clientY: y1, type: "mouseup", buttons: 0, preventDefault() {} });
    console.log("DRAG");
    report();
}
