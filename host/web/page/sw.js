// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker: it keeps the whole site, so the suite starts
// with the network gone (the child's files are in the browser's storage
// already). Each build of the site is its own version, written in below by
// scripts/web with the list of its files: a new version is kept whole, in a
// store of its own, before it takes over, and the old store then goes.
"use strict";

const version = "@VERSION@";
const files = [@FILES@];
// Kept when the page asks for them: the plain forms, for a browser that
// cannot unpack the packed ones.
const plain = ["playdisk.js", "playdisk.wasm", "playdisk.data", "voices.tar"];
const store = "playdisk-" + version;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(store)
    .then((c) => c.addAll(files.map((f) => new Request(f, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((n) => n.startsWith("playdisk-") && n !== store)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The page under any address: its options are in the query.
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  const keptName = files.includes(name), plainName = plain.includes(name);
  if (!keptName && !plainName) return;  // anything else (a test's script) is the network's
  event.respondWith(caches.open(store).then(async (c) => {
    const hit = await c.match(name);
    if (hit) return hit;
    const answer = await fetch(request);
    if (answer.ok && plainName) c.put(name, answer.clone());
    return answer;
  }));
});
