#!/usr/bin/env python3
"""The command server of the real program, driven as a computer-algebra
system drives it: the program runs in its own process on a display of its own
(xvfb-run) with its own settings folder and a copy of the fixture figure, and
this client asks on 127.0.0.1, one connection per request.

usage: cas_program_test.py PROGRAM FIXTURE
Exit status 0 when every check held; each failed check is printed.
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

PROGRAM, FIXTURE = sys.argv[1], sys.argv[2]
INVALID_CHARACTERS = b"The requested value contains invalid characters."
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Program:
    """pentaline under its own xvfb-run, stopped with its process group."""

    def __init__(self, folder, args, port=None):
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "settings"))
        # A display search of its own (see ProgramTest): runs started at once
        # elsewhere in the suite cannot pick the same number.
        first = str(800 + os.getpid() % 600)
        command = ["xvfb-run", "-a", "-n", first, PROGRAM, "-s", "-x"] + (["-port", str(port)] if port else []) + args
        self.process = subprocess.Popen(command, env=env, start_new_session=True,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def program_pid(self):
        """The pid of pentaline itself (a child of xvfb-run), or None."""
        for _ in range(100):
            for entry in os.listdir("/proc"):
                if entry.isdigit():
                    try:
                        with open(f"/proc/{entry}/stat") as stat:
                            fields = stat.read().split()
                        with open(f"/proc/{entry}/cmdline", "rb") as cmd:
                            argv0 = cmd.read().split(b"\0")[0]
                    except OSError:
                        continue
                    if int(fields[4]) == self.process.pid and argv0.endswith(b"pentaline"):
                        return int(entry)
            time.sleep(0.05)
        return None

    def stop(self):
        try:
            os.killpg(self.process.pid, 15)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, 9)
            self.process.wait(5)


def wait_listening(port, deadline=30):
    end = time.time() + deadline
    while time.time() < end:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return True
        except OSError:
            time.sleep(0.1)
    return False


def receive(s, expected_length=None, idle=0.5, deadline=15):
    """Bytes until the peer closes, expected_length bytes came, or idle."""
    out = b""
    end = time.time() + deadline
    s.settimeout(idle)
    while time.time() < end:
        if expected_length is not None and len(out) >= expected_length:
            break
        try:
            chunk = s.recv(65536)
        except socket.timeout:
            if out:
                break
            continue
        except ConnectionResetError:
            break
        if not chunk:
            break
        out += chunk
    return out


def ask(port, request, expected=None, writes=None):
    """One request on its own connection; writes splits it into parts."""
    if isinstance(request, str):
        request = request.encode("utf-8")
    with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
        for part in writes or [request]:
            s.sendall(part)
            if writes:
                time.sleep(0.05)
        return receive(s, len(expected) if expected is not None else None)


def command(source, type_, **attributes):
    text = "".join(f' {k}="{v}"' for k, v in attributes.items())
    return f'<command source="{source}" type="{type_}"{text}></command>'


def maple(port, type_, expected=None, **attributes):
    return ask(port, command("Maple", type_, **attributes), expected)


def listening_sockets(pid):
    """Inodes of the TCP sockets the process listens on."""
    inodes = set()
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(target[8:-1])
    listening = []
    for table in ("tcp", "tcp6"):
        with open(f"/proc/{pid}/net/{table}") as stream:
            for line in stream.readlines()[1:]:
                fields = line.split()
                if fields[3] == "0A" and fields[9] in inodes:
                    listening.append(fields[1])
    return listening


def other_addresses():
    """This host's IPv4 addresses other than 127.0.0.1 (127.0.0.2 at least)."""
    found = {"127.0.0.2"}
    try:
        output = subprocess.run(["ip", "-4", "-o", "addr"], capture_output=True, text=True).stdout
        for line in output.splitlines():
            address = line.split()[3].split("/")[0]
            if address != "127.0.0.1":
                found.add(address)
    except OSError:
        pass
    return sorted(found)


def main():
    folder = tempfile.mkdtemp(prefix="pl_cas_")
    figure = os.path.join(folder, "Fixture.xml")
    shutil.copy(FIXTURE, figure)
    try:
        # Without the option nothing listens.
        quiet = Program(folder, [figure])
        pid = quiet.program_pid()
        check(pid is not None, "the program starts")
        time.sleep(3)
        if pid is not None:
            check(listening_sockets(pid) == [], "without a port nothing listens")
        quiet.stop()

        port = free_port()
        program = Program(folder, [figure], port)
        check(wait_listening(port), "with a port the server listens on 127.0.0.1")
        for address in other_addresses():
            try:
                with socket.create_connection((address, port), timeout=2):
                    check(False, f"{address} is refused")
            except OSError:
                pass

        # A peer that never sends is answered once it was idle for 5 s, and
        # closed 5 s later; it runs while the rest goes on.
        silent_result = {}

        def silent_peer():
            with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
                start = time.time()
                silent_result["reply"] = receive(s, len(b"Invalid XML"), idle=12, deadline=12)
                silent_result["answered"] = time.time() - start
                silent_result["closed"] = receive(s, idle=12, deadline=12) == b""
                silent_result["ended"] = time.time() - start
        silent = threading.Thread(target=silent_peer)
        silent.start()

        transport(port, folder)
        commands(port, folder, figure)
        load(port)
        hostile(port, folder)

        silent.join(30)
        check(silent_result.get("reply") == b"Invalid XML", f"a silent peer gets Invalid XML: {silent_result}")
        # Upper bounds leave room for a machine busy with other tests: the
        # server's timers run on its event loop.
        check(4.5 <= silent_result.get("answered", 0) <= 10, f"after 5 s idle: {silent_result}")
        check(silent_result.get("closed") and silent_result.get("ended", 99) <= 20, f"then closed: {silent_result}")

        # A second program on the same port does not listen; the first goes on.
        second = Program(folder, [], port)
        second_pid = second.program_pid()
        time.sleep(3)
        if second_pid is not None:
            check(listening_sockets(second_pid) == [], "a port in use is not listened on twice")
        second.stop()
        check(maple(port, "Get Inputs") != b"", "the first program still answers")
        program.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


def transport(port, folder):
    files = command("Maple", "Get Files").encode()
    whole = maple(port, "Get Files")
    check(whole.startswith(b'["') and b"Fixture.xml" in whole, f"Get Files lists the figure: {whole!r}")
    check(ask(port, files, whole, writes=[files[:7], files[7:30], files[30:]]) == whole,
          "a request split over three writes is assembled")
    check(ask(port, files + command("Maple", "New File").encode()) == whole,
          "of two requests on one connection only the first is answered")
    check(maple(port, "Get Files") == whole, "the second request was dropped, not kept")
    check(ask(port, b'<command source="Maple" type="Get Files"/>', whole) == whole,
          "a self-closed command is answered")
    with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
        s.sendall(files)
        s.shutdown(socket.SHUT_WR)
        check(receive(s) == whole, "a client that shuts its sending side after its request gets the reply")
    check(ask(port, b"hello, world</command>") == b"Invalid XML", "non-XML gets Invalid XML")
    check(ask(port, b"<command source=\"Maple\" type=\"Get Files\">\xff\xfe</command>") == b"Invalid XML",
          "bytes not UTF-8 get Invalid XML")

    # The reply encoding, seen through file names.
    check(maple(port, "New File") == b"New file created.", "New File")
    for name, listed in [("D:\\data\\fig1.qv", b"D:\\\\data\\\\fig1.qv"),
                         ("caf\u00e9.qv", b"caf\xe9.qv"),
                         ("a\u00a0b.qv", b"a b.qv")]:
        path = os.path.join(folder, name)
        reply = maple(port, "Save File As", filename=path)
        check(reply == b"File saved Successfully", f"Save File As {name!r}: {reply!r}")
        reply = maple(port, "Get Files")
        check(listed in reply, f"{name!r} listed as {listed!r}: {reply!r}")
    reply = maple(port, "Save File As", filename=os.path.join(folder, "\u03b1.qv"))
    check(reply == b"File saved Successfully", f"Save File As alpha: {reply!r}")
    check(maple(port, "Get Files") == INVALID_CHARACTERS, "alpha in a reply gives the invalid-characters text")
    check(maple(port, "Close File") == b"File closed Successfully", "the new file closes")


def commands(port, folder, figure):
    check(ask(port, command("maple", "Get Files")) == b"Invalid Request", "maple is no source")
    upper = os.path.join(folder, "FIXTURE.XML")
    check(maple(port, "Open File", filename=upper) == b"File loaded successfully",
          "an open figure named in other letter case is activated")
    check(maple(port, "Get Files").count(b",") == 0, "and not opened again")
    check(maple(port, "Get Inputs") == b"[b,v0,v1,v2,v3,v4,v5,v6,v7,alpha]", "Maple's inputs")
    check(ask(port, command("Mathematica", "Get Inputs")) == INVALID_CHARACTERS, "Mathematica's inputs hold alpha")
    check(maple(port, "Get Input", exprname="alpha") == b"1.000000", "Maple's alpha finds the Greek letter")
    check(ask(port, command("Mathematica", "Get Input", exprname="alpha")) == b"Input not found.",
          "Mathematica's alpha is five letters")
    for value in ["2x", ""]:
        check(maple(port, "Set Input", exprname="b", value=value) == b"Invalid Input Value.",
              f"Set Input {value!r} is refused")
    check(maple(port, "Set Input", exprname="c", value="1") == b"Input not found.", "an unknown input")
    outputs = maple(port, "Get Outputs")
    check(outputs == b"[" + b",".join(b"z[%d]" % i for i in range(8)) + b"]", f"the outputs: {outputs!r}")
    output = maple(port, "Get Output", exprname="z[3]")
    check(b"v3" in output, f"z[3] is in terms of v3: {output!r}")
    mathml = ask(port, command("MathML", "Get Output", exprname="z[3]"))
    check(mathml.startswith(b"<math>") and b"v3" in mathml, f"MathML of z[3]: {mathml[:80]!r}")
    check(ask(port, command("MathML", "Get Files")).startswith(b'["'), "MathML's bracketed, quoted list")

    saved = os.path.join(folder, "saved.qv")
    check(maple(port, "Save File As", filename=saved) == b"File saved Successfully", "Save File As")
    check(maple(port, "Close File") == b"File closed Successfully", "Close File")
    check(maple(port, "Get Files") == b"No Files Found.", "no files")
    for type_, first in [("Get Inputs", b"No inputs found."), ("Get Outputs", b"No outputs found."),
                         ("Get Input", b"Input not found."), ("Get Output", b"Output not found."),
                         ("Save File As", b"File could not be saved."), ("Close File", b"Could not close File"),
                         ("Get Image", b"Invalid XML."), ("Load XML", b"Invalid XML.")]:
        check(maple(port, type_, exprname="b", filename=os.path.join(folder, "x.qv")) == first,
              f"{type_} without a document")
    check(maple(port, "Set Input", exprname="b", value="1") == b"Input not found.", "Set Input without a document")
    check(maple(port, "Open File", filename=os.path.join(folder, "none.qv")) == b"File does not exist",
          "a file that does not exist")
    # A file that is no figure is told in the reply; no box on the screen
    # holds the next request.
    for name in ["notes.xml", "notes"]:
        with open(os.path.join(folder, name), "w") as notes:
            notes.write("Notes for Tuesday.\n")
        check(maple(port, "Open File", filename=os.path.join(folder, name)) == b"Could not open File",
              f"{name} is no figure")
        start = time.time()
        check(maple(port, "Get Files") == b"No Files Found." and time.time() - start < 5,
              f"and the next request is answered at once after {name}")
    check(maple(port, "Open File", filename=saved) == b"File loaded successfully", "Save File As wrote a figure")
    check(maple(port, "Open File", filename=figure) == b"File loaded successfully", "a second figure")
    check(maple(port, "Get Files") == f'["{saved}","{figure}"]'.encode(), "two quoted paths")
    picture = os.path.join(folder, "picture.png")
    check(maple(port, "Get Image", filename=picture) == b"Image succesfully created.", "Get Image")
    identify = subprocess.run(["identify", "-format", "%m %w", picture], capture_output=True, text=True)
    check(identify.stdout.startswith("JPEG "), f"the picture is a JPEG whatever its name: {identify.stdout!r}")


def load(port):
    """8 clients, 1,000 requests: each sets its own variable to values only
    it uses, reads it back and reads the output that depends on it."""
    expected_output = {i: maple(port, "Get Output", exprname=f"z[{i}]") for i in range(8)}
    wrong = []
    lock = threading.Lock()

    def client(i):
        for n in range(125):
            value = 10 + i + (n // 3) / 1000
            step = n % 3
            if step == 0:
                request, expected = command("Maple", "Set Input", exprname=f"v{i}", value=f"{value}"), b"Input updated"
            elif step == 1:
                request, expected = command("Maple", "Get Input", exprname=f"v{i}"), f"{value:.6f}".encode()
            else:
                request, expected = command("Maple", "Get Output", exprname=f"z[{i}]"), expected_output[i]
            try:
                reply = ask(port, request, expected)
            except OSError as error:
                reply = repr(error)
            if reply != expected:
                with lock:
                    wrong.append((i, n, request, reply, expected))
    start = time.time()
    threads = [threading.Thread(target=client, args=(i,)) for i in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(120)
    check(not wrong, f"every reply matches its request ({len(wrong)} did not, first {wrong[:2]})")
    print(f"load: 1000 requests of 8 clients in {time.time() - start:.2f} s", flush=True)


def hostile(port, folder):
    before = (maple(port, "Get Inputs"), maple(port, "Get Outputs"), maple(port, "Get Input", exprname="v0"))
    with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
        try:
            s.sendall(b"<command source=\"Maple\" type=\"Get Files\">" + b"x" * (16 << 20) + b"y" * 1024)
        except OSError:
            pass
        reply = receive(s, idle=2, deadline=10)
        check(reply == b"Invalid XML", f"a request over the cap: {reply[:40]!r}")
        check(receive(s, idle=7, deadline=7) == b"", "and its connection closes")
    nested = b"<command source=\"Maple\" type=\"Get Files\">" + b"<a>" * 5000 + b"</a>" * 5000 + b"</command>"
    check(ask(port, nested) == b"Invalid XML", "deep nesting")
    check(ask(port, b"<!DOCTYPE command>" + command("Maple", "Get Files").encode()) == b"Invalid XML", "a DOCTYPE")
    check(ask(port, b"\xc0\xaf" + command("Maple", "Get Files").encode()) == b"Invalid XML", "bytes not UTF-8")
    check(maple(port, "Save File As", filename="/proc/pl_cas.qv") == b"File could not be saved.",
          "saving into a folder that refuses")
    check(maple(port, "Get Image", filename="/proc/pl_cas.jpg") == b"Image could not be created.",
          "a picture into a folder that refuses")

    # 100 connections at once: those over the limit are closed at once, the
    # others answered; none hangs.
    whole = maple(port, "Get Files")
    check(whole.startswith(b'["'), f"Get Files: {whole!r}")
    sockets = []
    for _ in range(100):
        try:
            sockets.append(socket.create_connection(("127.0.0.1", port), timeout=5))
        except OSError:
            sockets.append(None)
    files = command("Maple", "Get Files").encode()
    for s in sockets:
        if s is not None:
            try:
                s.sendall(files)
            except OSError:
                pass
    answered = 0
    for s in sockets:
        if s is not None:
            answered += receive(s, len(whole), idle=1, deadline=6) == whole
            s.close()
    check(1 <= answered <= 16, f"at most 16 connections at once are served ({answered})")
    # The flood's connections count until the server has seen them close; on
    # a busy machine that takes a moment, then it answers again.
    end = time.time() + 15
    while maple(port, "Get Inputs") == b"" and time.time() < end:
        time.sleep(0.2)
    after = (maple(port, "Get Inputs"), maple(port, "Get Outputs"), maple(port, "Get Input", exprname="v0"))
    check(after == before, f"the figure is as it was and the server answers: {after!r}")


if __name__ == "__main__":
    sys.exit(main())
