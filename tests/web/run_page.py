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

play() can also throttle the browser's network (through its DevTools
protocol on a pipe) and serve the page as a stopped server would: the
site's files no longer come, only the test's scripts and reports, or as a
line that connects and never answers.
"""
import http.server
import json
import os
import select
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


class devtools:
    """The browser's DevTools protocol on the pipe of --remote-debugging-pipe
    (it reads our messages on its descriptor 3, writes on 4; each message is
    JSON ended by a zero byte)."""

    def __init__(self):
        self.to_browser_r, self.to_browser_w = os.pipe()
        self.from_browser_r, self.from_browser_w = os.pipe()
        self.buffer = b""
        self.next_id = 0

    def child_setup(self):
        os.dup2(self.to_browser_r, 3)
        os.dup2(self.from_browser_w, 4)

    def started(self):
        os.close(self.to_browser_r)
        os.close(self.from_browser_w)

    def call(self, method, params=None, session=None, limit=20):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser_w, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.buffer:
                ready, _, _ = select.select([self.from_browser_r], [], [], limit)
                chunk = os.read(self.from_browser_r, 1 << 16) if ready else b""
                if not chunk:
                    raise RuntimeError("the browser did not answer " + method)
                self.buffer += chunk
            text, self.buffer = self.buffer.split(b"\0", 1)
            answer = json.loads(text)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})

    def close(self):
        for fd in (self.to_browser_w, self.from_browser_r):
            try:
                os.close(fd)
            except OSError:
                pass


def play(site, out_dir, profile, query, script_dir=None, while_running=None, timeout=None,
         page_script=None, network=None, site_stopped=False, served=None, ask=None,
         site_hangs=False, before_page=None):
    """Runs the page to its end. Returns (status, text), or None when it did not
    finish in time; raises FileNotFoundError when there is no Chromium.
    `while_running(pid)` is called in a thread once the browser runs;
    `page_script` (JavaScript) is added to the page, after its own;
    `network` = (latency ms, download bits a second) throttles the browser's
    network from the first request on; `site_stopped` serves none of the
    site's files (the connection closes unanswered), as a stopped server;
    `served` (a list) gets (path, bytes sent) for each file the server sent;
    `ask` (a dict of DevTools methods) gets each one's answer about the page,
    asked once the page has ended its run; `site_hangs` takes the requests
    for the site's files and never answers them, as a line that connects and
    then says nothing; `before_page` (JavaScript) runs in the page before
    any of its own scripts."""
    browser = chromium()
    if not browser:
        raise FileNotFoundError("no Chromium found (chromium-headless-shell)")
    os.makedirs(out_dir, exist_ok=True)
    result = {}
    finished = threading.Event()
    hang_over = threading.Event()  # the run is over: hung requests close

    class handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=site, **k)

        def log_message(self, *a):
            pass

        def copyfile(self, source, outputfile):
            at = source.tell()
            super().copyfile(source, outputfile)
            if served is not None:
                served.append((urllib.parse.urlparse(self.path).path, source.tell() - at))

        def translate_path(self, path):
            name = urllib.parse.unquote(urllib.parse.urlparse(path).path).lstrip("/")
            if script_dir and name.endswith(".script") and "/" not in name:
                return os.path.join(script_dir, name)
            return super().translate_path(path)

        def do_GET(self):
            name = urllib.parse.urlparse(self.path).path
            if (site_stopped or site_hangs) and not (script_dir and name.endswith(".script")):
                if site_hangs:
                    hang_over.wait()
                self.close_connection = True
                return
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
    class quiet_server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, address):
            # The browser ended at the run's end, in the middle of a transfer.
            if not isinstance(sys.exc_info()[1], ConnectionError):
                super().handle_error(request, address)

    server = quiet_server(("127.0.0.1", port), handler)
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
    tools = devtools() if network or ask or before_page else None
    if tools:
        flags.append("--remote-debugging-pipe")
    proc = subprocess.Popen([browser] + flags + ["about:blank" if tools else url], stdout=log,
                            stderr=subprocess.STDOUT, start_new_session=True,
                            pass_fds=(3, 4) if tools else (),
                            preexec_fn=tools.child_setup if tools else None)
    if tools:
        # The page's tab, throttled before it goes to the page's address.
        tools.started()
        target = None
        for _ in range(100):
            pages = [t for t in tools.call("Target.getTargets")["targetInfos"] if t["type"] == "page"]
            if pages:
                target = pages[0]["targetId"]
                break
            threading.Event().wait(0.05)
        session = tools.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        if network:
            latency, bits = network
            tools.call("Network.enable", {}, session)
            tools.call("Network.emulateNetworkConditions",
                       {"offline": False, "latency": latency, "downloadThroughput": bits / 8,
                        "uploadThroughput": bits / 8}, session)
        if before_page:
            tools.call("Page.enable", {}, session)
            tools.call("Page.addScriptToEvaluateOnNewDocument", {"source": before_page}, session)
        tools.call("Page.navigate", {"url": url}, session)
    if while_running:
        threading.Thread(target=while_running, args=(proc.pid,), daemon=True).start()
    limit = timeout or float(os.environ.get("PLAYDISK_WEB_TIMEOUT", "120"))
    ok = finished.wait(timeout=limit)
    if tools:
        if ok and ask:
            for method in ask:
                ask[method] = tools.call(method, {}, session)
        tools.close()
    # The browser and all its helpers, so the profile is free for the next run.
    os.killpg(proc.pid, signal.SIGTERM)
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
    hang_over.set()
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
