// Drives Debian's headless chromium over the DevTools protocol on
// --remote-debugging-pipe (no port is opened): opens a page, fails on any
// console error or uncaught exception, evaluates expressions, saves PNG
// screenshots and sends real mouse and key events.
//
//   node page_driver.js page.html steps.json
// steps.json is a list of steps, run in order:
//   {"eval": "expression"}            the value is printed as one JSON line
//   {"screenshot": "file.png"}
//   {"mouse": "mousePressed" | "mouseMoved" | "mouseReleased", "x": px, "y": py}
//   {"key": "keyDown" | "keyUp", "text": "a"}
//   {"press": "Home" | "ArrowRight" | "Enter" | ..., "repeat": n, "modifiers": m, "commands": [...]}
//                                     a named key down and up, n times
//   {"type": "x^2"}                   each character's key down and up
//   {"focus": "id"}                   the element of that id takes the keyboard
//   {"click": "id"}                   a mouse click at the middle of that element
//   {"pauseTime": true}               virtual time stops: timers wait
//   {"virtualTime": ms}               virtual time runs ms on, timers firing
// Prints {"results": [...]} and exits 0, or prints the errors and exits 1.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

// The DevTools names of the keys the steps press.
const namedKeys = {
    Home: { code: "Home", keyCode: 36 }, End: { code: "End", keyCode: 35 },
    ArrowLeft: { code: "ArrowLeft", keyCode: 37 }, ArrowRight: { code: "ArrowRight", keyCode: 39 },
    Enter: { code: "Enter", keyCode: 13, text: "\r" }, Backspace: { code: "Backspace", keyCode: 8 },
    Tab: { code: "Tab", keyCode: 9 }, a: { code: "KeyA", keyCode: 65 },
};

function findChromium() {
    for (const dir of (process.env.PATH || "").split(":"))
        for (const name of ["chromium", "chromium-browser"]) {
            const candidate = path.join(dir, name);
            if (fs.existsSync(candidate))
                return candidate;
        }
    return null;
}

async function main() {
    const [pagePath, stepsPath] = process.argv.slice(2);
    const steps = JSON.parse(fs.readFileSync(stepsPath, "utf8"));
    const chromium = findChromium();
    if (!chromium) {
        console.log("chromium not found on PATH");
        process.exit(1);
    }
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pl_chromium_"));
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--remote-debugging-pipe",
                  "--user-data-dir=" + profile, "--window-size=800,800", "about:blank"];
    if (process.getuid && process.getuid() === 0)
        args.push("--no-sandbox");
    const browser = spawn(chromium, args, { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
    const toBrowser = browser.stdio[3], fromBrowser = browser.stdio[4];
    let nextId = 1, buffer = "";
    const pending = new Map(), waiters = [];
    const errors = [];
    fromBrowser.on("data", (chunk) => {
        buffer += chunk.toString("utf8");
        let end;
        while ((end = buffer.indexOf("\0")) >= 0) {
            const message = JSON.parse(buffer.slice(0, end));
            buffer = buffer.slice(end + 1);
            if (message.id && pending.has(message.id)) {
                const { resolve, reject } = pending.get(message.id);
                pending.delete(message.id);
                message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
            } else if (message.method) {
                if (message.method === "Runtime.exceptionThrown")
                    errors.push("exception: " + JSON.stringify(message.params.exceptionDetails));
                if (message.method === "Runtime.consoleAPICalled" && message.params.type === "error")
                    errors.push("console error: " + JSON.stringify(message.params.args));
                if (message.method === "Log.entryAdded" && message.params.entry.level === "error")
                    errors.push("log error: " + message.params.entry.text);
                for (const w of waiters.splice(0))
                    if (!w(message)) waiters.push(w);
            }
        }
    });
    const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
        const id = nextId++;
        pending.set(id, { resolve, reject });
        const message = { id, method, params };
        if (sessionId) message.sessionId = sessionId;
        toBrowser.write(JSON.stringify(message) + "\0");
    });
    const waitFor = (predicate) => new Promise((resolve) => waiters.push((m) => {
        if (predicate(m)) { resolve(m); return true; }
        return false;
    }));
    const timer = setTimeout(() => { console.log("timed out"); browser.kill(); process.exit(1); }, 30000);
    try {
        const { targetId } = await send("Target.createTarget", { url: "about:blank" });
        const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
        const call = (method, params) => send(method, params, sessionId);
        await call("Page.enable");
        await call("Runtime.enable");
        await call("Log.enable");
        await call("Emulation.setDeviceMetricsOverride", { width: 800, height: 800, deviceScaleFactor: 1, mobile: false });
        const loaded = waitFor((m) => m.method === "Page.loadEventFired" && m.sessionId === sessionId);
        await call("Page.navigate", { url: "file://" + path.resolve(pagePath) });
        await loaded;
        const results = [];
        for (const step of steps) {
            if (step.eval !== undefined) {
                const r = await call("Runtime.evaluate", { expression: step.eval, returnByValue: true });
                if (r.exceptionDetails)
                    errors.push("eval failed: " + step.eval + ": " + JSON.stringify(r.exceptionDetails));
                results.push(r.result.value);
            } else if (step.screenshot) {
                const shot = await call("Page.captureScreenshot", { format: "png" });
                fs.writeFileSync(step.screenshot, Buffer.from(shot.data, "base64"));
                results.push(step.screenshot);
            } else if (step.mouse) {
                await call("Input.dispatchMouseEvent", { type: step.mouse, x: step.x, y: step.y, button: "left",
                                                         buttons: step.mouse === "mouseReleased" ? 0 : 1,
                                                         clickCount: 1 });
                results.push(step.mouse);
            } else if (step.key) {
                await call("Input.dispatchKeyEvent", { type: step.key, text: step.text, key: step.text });
                results.push(step.key);
            } else if (step.press) {
                const k = namedKeys[step.press] || { code: step.press, keyCode: 0 };
                const modifiers = step.modifiers || 0;
                for (let i = 0; i < (step.repeat || 1); ++i) {
                    await call("Input.dispatchKeyEvent", { type: k.text && !modifiers ? "keyDown" : "rawKeyDown",
                                                           key: step.press, code: k.code, text: modifiers ? undefined : k.text,
                                                           windowsVirtualKeyCode: k.keyCode, modifiers,
                                                           commands: step.commands || [] });
                    await call("Input.dispatchKeyEvent", { type: "keyUp", key: step.press, code: k.code,
                                                           windowsVirtualKeyCode: k.keyCode, modifiers });
                }
                results.push(step.press);
            } else if (step.type !== undefined) {
                for (const c of step.type) {
                    await call("Input.dispatchKeyEvent", { type: "keyDown", key: c, text: c });
                    await call("Input.dispatchKeyEvent", { type: "keyUp", key: c });
                }
                results.push(step.type);
            } else if (step.focus) {
                await call("Runtime.evaluate", { expression: "document.getElementById(" + JSON.stringify(step.focus) +
                                                             ").focus()" });
                results.push(step.focus);
            } else if (step.click) {
                const r = await call("Runtime.evaluate", {
                    expression: "(function(){var r=document.getElementById(" + JSON.stringify(step.click) +
                                ").getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()",
                    returnByValue: true });
                const [x, y] = r.result.value;
                for (const type of ["mousePressed", "mouseReleased"])
                    await call("Input.dispatchMouseEvent", { type, x, y, button: "left",
                                                             buttons: type === "mousePressed" ? 1 : 0, clickCount: 1 });
                results.push(step.click);
            } else if (step.pauseTime) {
                await call("Emulation.setVirtualTimePolicy", { policy: "pause" });
                results.push("paused");
            } else if (step.virtualTime) {
                const expired = waitFor((m) => m.method === "Emulation.virtualTimeBudgetExpired" &&
                                               m.sessionId === sessionId);
                await call("Emulation.setVirtualTimePolicy", { policy: "advance", budget: step.virtualTime });
                await expired;
                results.push(step.virtualTime);
            }
        }
        console.log(JSON.stringify({ results, errors }));
        clearTimeout(timer);
        browser.kill();
        try { fs.rmSync(profile, { recursive: true, force: true }); } catch (e) { /* chromium still closing */ }
        process.exit(errors.length === 0 ? 0 : 1);
    } catch (e) {
        console.log("driver failed: " + e.message + " " + JSON.stringify(errors));
        browser.kill();
        process.exit(1);
    }
}
main();
