#!/usr/bin/env python3
"""The online library's stand-in for the gallery tests, on 127.0.0.1 only.

Usage: gallery_test_server.py FOLDER [CERT KEY]

Listens on a port the system picks, prints it on the first line of stdout,
and ends by itself after LIFETIME seconds. Every request is answered from
FOLDER/replies.json, read anew for each request: a list of rules, the first
whose "match" occurs in the request path wins (none: 404), with
  "status"   the status code (200 unless given),
  "body"     the reply text, or "file" a file of FOLDER holding the bytes,
             or "fill" a count of "a" bytes,
  "length"   false to send no Content-Length and end the reply by closing,
  "trickle"  seconds over which the body is sent one byte at a time,
  "location" a Location header (for redirects).
Each request is recorded in the folder FOLDER/request-N (N counting from 1)
as the files "method", "path", "headers" (one "name: value" a line) and
"body" (its bytes). The server never interprets a body.
With CERT and KEY the server speaks TLS only.
"""

import json
import os
import socket
import ssl
import sys
import threading
import time

LIFETIME = 120
SOCKET_TIME_LIMIT = 10
MAX_REQUEST = 1 << 20


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return None
        data += chunk
        if len(data) > MAX_REQUEST:
            return None
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    method, path, _ = lines[0].split(" ", 2)
    headers = []
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers.append([name.strip(), value.strip()])
    length = 0
    for name, value in headers:
        if name.lower() == "content-length":
            length = min(int(value), MAX_REQUEST)
    while len(body) < length:
        chunk = conn.recv(65536)
        if not chunk:
            break
        body += chunk
    return {"method": method, "path": path, "headers": headers, "body": body}


def reply_for(folder, path):
    try:
        with open(os.path.join(folder, "replies.json"), encoding="utf-8") as f:
            rules = json.load(f)
    except (OSError, ValueError):
        rules = []
    for rule in rules:
        if rule.get("match", "") in path:
            return rule
    return {"status": 404, "body": "not here"}


def body_of(folder, rule):
    if "file" in rule:
        with open(os.path.join(folder, os.path.basename(rule["file"])), "rb") as f:
            return f.read()
    if "fill" in rule:
        return b"a" * int(rule["fill"])
    return rule.get("body", "").encode("utf-8")


def record(folder, request, lock, counter):
    with lock:
        counter[0] += 1
        where = os.path.join(folder, "request-%d" % counter[0])
        os.mkdir(where + ".part")
        for name in ("method", "path"):
            with open(os.path.join(where + ".part", name), "w", encoding="latin-1") as f:
                f.write(request[name])
        with open(os.path.join(where + ".part", "headers"), "w", encoding="latin-1") as f:
            for name, value in request["headers"]:
                f.write("%s: %s\n" % (name, value))
        with open(os.path.join(where + ".part", "body"), "wb") as f:
            f.write(request["body"])
        os.rename(where + ".part", where)


def serve(conn, folder, lock, counter, context):
    try:
        conn.settimeout(SOCKET_TIME_LIMIT)
        if context is not None:
            conn = context.wrap_socket(conn, server_side=True)
        request = read_request(conn)
        if request is None:
            return
        record(folder, request, lock, counter)
        rule = reply_for(folder, request["path"])
        body = body_of(folder, rule)
        status = int(rule.get("status", 200))
        head = "HTTP/1.1 %d Reply\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\n" % status
        if "location" in rule:
            head += "Location: %s\r\n" % rule["location"]
        if rule.get("length", True):
            head += "Content-Length: %d\r\n" % len(body)
        conn.sendall((head + "\r\n").encode("latin-1"))
        trickle = float(rule.get("trickle", 0))
        if trickle > 0:
            pause = trickle / max(len(body), 1)
            for i in range(len(body)):
                conn.sendall(body[i:i + 1])
                time.sleep(pause)
        else:
            conn.sendall(body)
    except (OSError, ValueError, ssl.SSLError):
        pass
    finally:
        try:
            conn.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        conn.close()


def main():
    folder = sys.argv[1]
    context = None
    if len(sys.argv) == 4:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    listener.settimeout(0.5)
    print(listener.getsockname()[1], flush=True)
    lock = threading.Lock()
    counter = [0]
    end = time.monotonic() + LIFETIME
    while time.monotonic() < end:
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            continue
        threading.Thread(target=serve, args=(conn, folder, lock, counter, context), daemon=True).start()
    listener.close()


if __name__ == "__main__":
    main()
