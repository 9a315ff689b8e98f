// Runs a generated page's program with its runtime under node, on a canvas
// (and traces' auxiliary canvases) whose context records every call and on the page's controls taken from
// its tail (inputs with their ids and values, buttons with their texts),
// then applies steps in order:
//   node control_program.js program.js tail.html steps.json
//   {"set": "id", "value": "text"}   the control's value becomes the text, then its onchange runs
//   {"click": "id"}                  the element's onclick runs
//   {"ticks": n}                     n rounds of every interval timer that runs
//   {"eval": "expression"}           the value goes into the results
// Prints {"results": [...], "errors": [...]}; every exception is an error.
"use strict";
const fs = require("fs");
const vm = require("vm");

const [programPath, tailPath, stepsPath] = process.argv.slice(2);
const tail = fs.readFileSync(tailPath, "utf8");
const steps = JSON.parse(fs.readFileSync(stepsPath, "utf8"));

const context = new Proxy({}, {
    get(target, key) {
        if (key in target)
            return target[key];
        return () => {};
    },
    set(target, key, value) { target[key] = value; return true; },
});
const elements = {
    display: { id: "display", width: 400, height: 300, getContext: () => context,
               getBoundingClientRect: () => ({ left: 0, top: 0, width: 400, height: 300 }) },
};
for (const m of tail.matchAll(/<(input|textarea)\s+id="([^"]+)"([^>]*)>/g)) {
    const value = /\svalue="([^"]*)"/.exec(m[3]);
    elements[m[2]] = { id: m[2], value: value ? value[1] : "", innerHTML: "" };
}
for (const m of tail.matchAll(/<(button|span)\s+id="([^"]+)"[^>]*>([^<]*)<\//g))
    elements[m[2]] = { id: m[2], value: "", innerHTML: m[3] };

const timers = new Map();
let nextTimer = 1;
const window = {
    setInterval(code, ms) { timers.set(nextTimer, code); return nextTimer++; },
    clearInterval(id) { timers.delete(id); },
};
const sandbox = { console, Math, isFinite, isNaN, parseFloat, Infinity, NaN, String, Number, Array, JSON, window,
                  document: { getElementById: (id) => elements[id] || null,
                              // The traces' auxiliary canvases draw into the same recorder.
                              createElement: () => ({ width: 400, height: 300, getContext: () => context }) } };
vm.createContext(sandbox);
const errors = [];
const results = [];
const guarded = (what, run) => {
    try {
        return run();
    } catch (e) {
        errors.push(what + ": " + e);
        return null;
    }
};
guarded("program", () => vm.runInContext(fs.readFileSync(programPath, "utf8"), sandbox, { filename: programPath }));
guarded("load", () => vm.runInContext("load()", sandbox));
for (const step of steps) {
    if (step.set !== undefined) {
        const e = elements[step.set];
        e.value = step.value;
        guarded("onchange of " + step.set, () => e.onchange());
        results.push(step.set);
    } else if (step.click !== undefined) {
        guarded("onclick of " + step.click, () => elements[step.click].onclick());
        results.push(step.click);
    } else if (step.ticks !== undefined) {
        for (let i = 0; i < step.ticks; ++i)
            for (const [, code] of [...timers])
                guarded("timer", () => (typeof code === "string" ? vm.runInContext(code, sandbox) : code()));
        results.push(step.ticks);
    } else if (step.eval !== undefined) {
        results.push(guarded("eval " + step.eval, () => vm.runInContext(step.eval, sandbox)));
    }
}
console.log(JSON.stringify({ results, errors }));
