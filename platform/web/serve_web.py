#!/usr/bin/env python3
"""Serves the browser build (build/web) over HTTP and prints the address.

Binds 127.0.0.1 by default; --host 0.0.0.0 lets a phone on the same network open it.
--port 0 (the default) takes a free port from the system. Only files inside the folder are
served (the standard handler refuses paths that leave it).
"""
import argparse
import functools
import http.server
import os
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    def end_headers(self):
        # Always the current build after `make web`: no stale .wasm beside a new .js.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("CHESSROOM_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def lan_address():
    """The address other devices on the network see, or None."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # no packet is sent for a UDP connect
            return s.getsockname()[0]
    except OSError:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dir", default="build/web")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"serve-web: {args.dir}/index.html is missing; run `make web` first")
    handler = functools.partial(Handler, directory=os.path.abspath(args.dir))
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    port = server.server_address[1]
    shown = "127.0.0.1" if args.host in ("0.0.0.0", "") else args.host
    print(f"serve-web: Chess Room at http://{shown}:{port}/", flush=True)
    if args.host in ("0.0.0.0", ""):
        lan = lan_address()
        if lan:
            print(f"serve-web: on a phone on the same network: http://{lan}:{port}/", flush=True)
    print("serve-web: Ctrl+C stops the server", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
