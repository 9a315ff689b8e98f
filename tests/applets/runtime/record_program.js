// Runs a generated program with its runtime under node, on a canvas whose
// context records every call, and prints the named globals as JSON:
//   node record_program.js program.js NAME...
// Prints {"values": {...}, "calls": n} and exits 0; any exception exits 1.
"use strict";
const fs = require("fs");
const vm = require("vm");

const [programPath, ...names] = process.argv.slice(2);
const calls = [];
const context = new Proxy({}, {
    get(target, key) {
        if (key in target)
            return target[key];
        return (...args) => { calls.push([String(key), ...args]); };
    },
    set(target, key, value) { target[key] = value; return true; },
});
const canvas = { width: 400, height: 300, getContext: () => context };
const sandbox = { console, Math, isFinite, isNaN, parseFloat, Infinity, NaN, String, Number, Array, JSON,
                  document: { getElementById: (id) => (id === "display" ? canvas : null) },
                  window: {} };
vm.createContext(sandbox);
vm.runInContext(fs.readFileSync(programPath, "utf8"), sandbox, { filename: programPath });
vm.runInContext("load()", sandbox);
const values = {};
for (const name of names)
    values[name] = vm.runInContext(name, sandbox);
console.log(JSON.stringify({ values, calls: calls.length }));
