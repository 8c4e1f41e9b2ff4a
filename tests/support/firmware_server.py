#!/usr/bin/env python3
"""A stand-in for the maker's firmware server, for tests only.

Serves the files of a folder on 127.0.0.1 and can misbehave on request, chosen by
prefixes of the path (they combine, outermost first):

  /status/CODE/rest      answers with that HTTP status and a short body
  /redirect/N/rest       answers 302 to /redirect/N-1/rest; /redirect/0/rest serves rest,
                         so the client follows N hops before it sees the file
  /slow/MS/rest          waits MS milliseconds before it answers rest
  /cut/BYTES/rest        announces the whole length of rest but sends only BYTES bytes of
                         its body, then closes the connection
  /stall/rest            takes the request and never answers (a stall before the headers)
  /hang/BYTES/rest       sends the headers of rest and BYTES bytes of its body, then
                         nothing more (a stall after the headers)
  /trickle/BYTES/MS/rest sends rest's body in pieces of BYTES bytes, MS milliseconds apart
  /endless/rest          answers 200 without a length and repeats rest's body for ever
  /oversized/BYTES/rest  announces and sends BYTES bytes: rest's body repeated

The misbehaving ones hold the connection until the client leaves, and then end.
  /__count/path          answers with the number of requests seen so far for exactly
                         /path, prefixes included (this request itself is not counted)

A file is looked up under the root folder by what is left of the path; anything else
answers 404. Prints "PORT <n>" on its first line of output once it listens. Stops on
SIGTERM/SIGKILL, and by itself as soon as the process that started it has gone.
"""
import argparse
import http.server
import os
import select
import socketserver
import threading
import time
from collections import Counter
from urllib.parse import unquote, urlsplit

counts = Counter()
counts_lock = threading.Lock()

PREFIXES = ("status", "redirect", "slow", "cut", "stall", "hang", "trickle", "endless", "oversized")
NO_VALUE = ("stall", "endless")


class BadRequest(Exception):
    pass


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.handle_path(send_body=False)

    def do_GET(self):
        self.handle_path(send_body=True)

    def handle_path(self, send_body):
        path = unquote(urlsplit(self.path).path)
        parts = [p for p in path.split("/") if p]

        if parts[:1] == ["__count"]:
            with counts_lock:
                n = counts["/" + "/".join(parts[1:])]
            return self.reply(200, str(n).encode(), send_body, "text/plain")

        with counts_lock:
            counts["/" + "/".join(parts)] += 1

        try:
            self.serve(parts, send_body)
        except BadRequest:
            self.reply(400, b"bad request", send_body, "text/plain")
        except (BrokenPipeError, ConnectionResetError):
            # The client gave up on a misbehaving answer, as it should.
            self.close_connection = True

    def serve(self, parts, send_body):
        cut = None
        misbehaviour = None

        while len(parts) >= 2 and parts[0] in PREFIXES:
            if parts[0] in NO_VALUE:
                head, value, rest = parts[0], None, parts[1:]
            elif parts[0] == "trickle" and len(parts) >= 3:
                head, value, rest = parts[0], (number(parts[1]), number(parts[2])), parts[3:]
            else:
                head, value, rest = parts[0], number(parts[1]), parts[2:]

            if head == "stall":
                return self.wait_for_client_to_leave()

            if head == "status":
                return self.reply(value, b"status", send_body, "text/plain")

            if head == "redirect" and value > 0:
                host = self.headers.get("Host", "127.0.0.1:%d" % self.server.server_address[1])
                target = "http://%s/redirect/%d/%s" % (host, value - 1, "/".join(rest))
                self.send_response(302)
                self.send_header("Location", target)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return

            if head == "slow":
                time.sleep(value / 1000.0)
            elif head == "cut":
                cut = value
            elif head in ("hang", "trickle", "endless", "oversized"):
                misbehaviour = (head, value)

            parts = rest

        root = os.path.realpath(self.root)
        file_path = os.path.realpath(os.path.join(root, *parts))
        if not file_path.startswith(root + os.sep) or not os.path.isfile(file_path):
            return self.reply(404, b"not found", send_body, "text/plain")

        with open(file_path, "rb") as f:
            body = f.read()

        if misbehaviour is not None:
            return self.misbehave(misbehaviour[0], misbehaviour[1], body, send_body)

        self.send_response(200)
        self.send_header("Content-Type", "text/xml" if file_path.endswith(".xml") else "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        if cut is not None:
            self.send_header("Connection", "close")
        self.end_headers()

        if not send_body:
            return

        if cut is None:
            self.wfile.write(body)
            return

        self.wfile.write(body[:cut])
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(2)

    def misbehave(self, head, value, body, send_body):
        self.close_connection = True
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Connection", "close")
        if head == "oversized":
            self.send_header("Content-Length", str(value))
        elif head != "endless":
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()

        if not send_body:
            return

        if head == "hang":
            self.wfile.write(body[:value])
            self.wfile.flush()
            return self.wait_for_client_to_leave()

        if head == "trickle":
            size, pause = value
            for i in range(0, len(body), max(1, size)):
                time.sleep(pause / 1000.0)
                self.wfile.write(body[i:i + max(1, size)])
                self.wfile.flush()
            return

        piece = (body or b"\0") * max(1, 65536 // max(1, len(body)))
        left = value if head == "oversized" else None
        while left is None or left > 0:
            chunk = piece if left is None else piece[:left]
            self.wfile.write(chunk)
            if left is not None:
                left -= len(chunk)
        self.wfile.flush()

    def wait_for_client_to_leave(self):
        self.close_connection = True
        while True:
            readable, _, _ = select.select([self.connection], [], [], 0.5)
            if readable:
                try:
                    if not self.connection.recv(4096):
                        return
                except OSError:
                    return

    def reply(self, code, body, send_body, content_type):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)


def number(text):
    try:
        return int(text)
    except ValueError:
        raise BadRequest()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()

    Handler.root = args.root
    server = Server(("127.0.0.1", args.port), Handler)
    print("PORT %d" % server.server_address[1], flush=True)

    # Ends with the test process that started it, even when that one dies without
    # stopping it: an orphan is handed to another parent. (Standard input is no use
    # for this: the child inherits the test's own, which may be closed from the start.)
    parent = os.getppid()

    def watch_parent():
        while os.getppid() == parent:
            time.sleep(0.2)
        server.shutdown()

    threading.Thread(target=watch_parent, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
