#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays scripts in the web edition in headless Chromium and keeps what they wrote.

    run_page.py SITE OUT_DIR PROFILE QUERY [SCRIPT_DIR]

Serves SITE (and the scripts of SCRIPT_DIR beside it) on localhost, opens
index.html?QUERY&report=/report in a headless Chromium with its profile in
PROFILE (kept between calls, so the browser's storage survives as a reload's
would), and waits for the page to send back the files its run wrote (its
snapshots, its figures) and its end. The files go into OUT_DIR; the status is
printed and is the exit status. 77 when no Chromium is found.
"""
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import threading
import urllib.parse


def chromium():
    for name in ("chromium-headless-shell", "chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


def play(site, out_dir, profile, query, script_dir=None, while_running=None, timeout=None,
         page_script=None):
    """Runs the page to its end. Returns (status, text), or None when it did not
    finish in time; raises FileNotFoundError when there is no Chromium.
    `while_running(pid)` is called in a thread once the browser runs;
    `page_script` (JavaScript) is added to the page, after its own."""
    browser = chromium()
    if not browser:
        raise FileNotFoundError("no Chromium found (chromium-headless-shell)")
    os.makedirs(out_dir, exist_ok=True)
    result = {}
    finished = threading.Event()

    class handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=site, **k)

        def log_message(self, *a):
            pass

        def translate_path(self, path):
            name = urllib.parse.unquote(urllib.parse.urlparse(path).path).lstrip("/")
            if script_dir and name.endswith(".script") and "/" not in name:
                return os.path.join(script_dir, name)
            return super().translate_path(path)

        def do_GET(self):
            if page_script and urllib.parse.urlparse(self.path).path == "/index.html":
                page = open(os.path.join(site, "index.html"), "rb").read()
                page = page.replace(b"</body>", b"<script>" + page_script.encode() + b"</script></body>")
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(page)))
                self.end_headers()
                self.wfile.write(page)
                return
            super().do_GET()

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            path = urllib.parse.unquote(self.path)
            if path.startswith("/report/file/"):
                name = os.path.basename(path[len("/report/file/"):])
                with open(os.path.join(out_dir, name), "wb") as f:
                    f.write(body)
            elif path == "/report/done":
                result.update(json.loads(body or b"{}"))
                finished.set()
            self.send_response(204)
            self.end_headers()

    # The browser keeps a page's storage per origin: every run of one profile
    # serves on the port its first run had.
    os.makedirs(profile, exist_ok=True)
    port_file = os.path.join(profile, "port")
    port = int(open(port_file).read()) if os.path.exists(port_file) else 0
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    with open(port_file, "w") as f:
        f.write(str(server.server_port))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/index.html?%s&report=/report" % (server.server_port, query)
    flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--mute-audio",
             "--user-data-dir=" + profile]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")
    log = open(os.path.join(out_dir, "browser.log"), "ab")
    proc = subprocess.Popen([browser] + flags + [url], stdout=log, stderr=subprocess.STDOUT,
                            start_new_session=True)
    if while_running:
        threading.Thread(target=while_running, args=(proc.pid,), daemon=True).start()
    limit = timeout or float(os.environ.get("PLAYDISK_WEB_TIMEOUT", "120"))
    ok = finished.wait(timeout=limit)
    # The browser and all its helpers, so the profile is free for the next run.
    os.killpg(proc.pid, signal.SIGTERM)
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
    server.shutdown()
    server.server_close()
    if not ok:
        return None
    return result.get("status"), result.get("text", "")


def main():
    site, out_dir, profile, query = sys.argv[1:5]
    script_dir = sys.argv[5] if len(sys.argv) > 5 else None
    try:
        r = play(site, out_dir, profile, query, script_dir)
    except FileNotFoundError as e:
        print(e, file=sys.stderr)
        sys.exit(77)
    if r is None:
        print("the page did not finish its run", file=sys.stderr)
        sys.exit(1)
    status, text = r
    print(status, text)
    sys.exit(status if isinstance(status, int) else 1)


if __name__ == "__main__":
    main()
