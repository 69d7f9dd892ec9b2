// SPDX-License-Identifier: GPL-3.0-or-later
// The page's front end: the canvas at 4:3, the PC keyboard from the browser's
// keys, the mouse, the speaker through WebAudio, full screen, the screenshot,
// the child's files in the browser's storage, the command's options from
// the page's address, the voice clips after the first screen, and the site
// kept for playing offline.
"use strict";

(function () {
  // ---- The site's big files ----------------------------------------------------------
  // Each comes in its packed form (NAME.gz beside the plain file), so a server
  // that compresses nothing still sends the small one; the page unpacks it
  // itself. A site without the packed files, or a browser that cannot unpack,
  // takes the plain ones. All three start at once, as the page's preloads did.
  async function fetchPacked(name) {
    if (typeof DecompressionStream === "function") {
      try {
        const answer = await fetch(name + ".gz");
        if (answer.ok) {
          const bytes = new Uint8Array(await answer.arrayBuffer());
          // A server that marks .gz files as gzip-encoded has had them unpacked already.
          if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes;
          const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
          return new Uint8Array(await new Response(unpacked).arrayBuffer());
        }
      } catch (e) { /* the plain file, below */ }
    }
    const answer = await fetch(name);
    if (!answer.ok) throw new Error("the site has no " + name + " (" + answer.status + ")");
    return new Uint8Array(await answer.arrayBuffer());
  }
  const coming = {
    js: fetchPacked("playdisk.js"),
    wasm: fetchPacked("playdisk.wasm"),
    data: fetchPacked("playdisk.data"),
  };
  for (const c of Object.values(coming)) c.catch(() => {});  // told in start()

  const params = new URLSearchParams(location.search);
  // What the page's keys change is remembered for the next visit, as the
  // window keeps it in its settings file; the address's options are for this
  // visit only.
  const kept = (() => { try { return JSON.parse(localStorage.getItem("playdisk") || "{}"); } catch (e) { return {}; } })();
  function keep(name, value) {
    kept[name] = value;
    try { localStorage.setItem("playdisk", JSON.stringify(kept)); } catch (e) { /* private mode */ }
  }
  const adapterName = params.get("adapter") || "ega";
  const mono = adapterName === "hgc";
  const lookKey = mono ? "mono_look" : "colour_look";
  if (!params.has("look") && kept[lookKey]) params.set("look", kept[lookKey]);
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const words = document.getElementById("words");
  const message = document.getElementById("message");
  const again = document.getElementById("again");
  let module = null;
  let ended = false;

  function say(text, offerRestart) {
    words.textContent = text;
    message.classList.toggle("shown", text !== "");
    again.hidden = !offerRestart;
  }
  again.onclick = () => location.reload();

  // ---- The command's options from the address --------------------------------
  // The same names and values as the command's: program=trace&adapter=cga.
  const flags = new Set(["headless", "no-mouse", "fullscreen", "mute", "kiosk", "stats"]);
  const valued = new Set(["adapter", "mouse", "look", "scale", "volume", "memory"]);
  const script = params.get("script");
  const report = params.get("report");
  // progress: the page of how the child is doing, from the files kept here.
  const progress = params.has("progress");
  function commandLine() {
    const args = [];
    let program = "menu";
    for (const [name, value] of params) {
      if (name === "program") program = value;
      else if (flags.has(name)) {
        if (value === "" || value === "yes" || value === "1" || value === "true")
          args.push("--" + name);
      } else if (valued.has(name)) args.push("--" + name, value);
      else if (name === "script" || name === "report" || name === "speaker-log" ||
               name === "voice-log" ||
               name === "progress") continue;
      else args.push("--" + name);  // the command's parser names what it does not know
    }
    if (script) args.push("--script", "/scripts/" + script);
    if (params.has("speaker-log")) args.push("--speaker-log", "/out/speaker.log");
    if (params.has("voice-log")) args.push("--voice-log", "/out/voice.log");
    if (progress) args.push("--report", "/out/playdisk-report.html");
    args.push(program);
    return args;
  }
  const kiosk = ["yes", "1", "true", ""].includes(params.get("kiosk") ?? "no");
  if (kiosk) document.body.classList.add("kiosk");

  // A line the page says for a few seconds, over the picture.
  const note = document.getElementById("note");
  let noteTimer = null;
  function sayBriefly(text) {
    note.textContent = text;
    note.classList.add("shown");
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => note.classList.remove("shown"), 8000);
  }

  // ---- The picture ----------------------------------------------------------------
  let integer = params.has("scale") || (!params.has("scale") && kept.whole === true);
  const scale = Math.max(1, parseInt(params.get("scale") || "1", 10) || 1);
  let frameWidth = 320, frameHeight = 200, frame = null;
  let scaleTold = false;
  function layout() {
    const stage = document.getElementById("stage").getBoundingClientRect();
    let w, h;
    // A whole multiple larger than the window is cut down to the largest that
    // fits (said once); in a window smaller than one, the picture fits softly.
    const fits = Math.min(Math.floor(stage.width / 320), Math.floor(stage.height / 240));
    if (integer && !document.fullscreenElement && fits >= 1) {
      const k = Math.min(scale, fits);
      if (k < scale && !scaleTold && params.has("scale")) {
        scaleTold = true;
        sayBriefly("scale=" + scale + " is larger than this window: the screen is shown at scale " + k + ".");
      }
      w = 320 * k;
      h = 240 * k;
    } else {
      w = Math.min(stage.width, stage.height * 4 / 3);
      h = w * 3 / 4;
    }
    canvas.style.width = Math.floor(w) + "px";
    canvas.style.height = Math.floor(h) + "px";
    // Whole multiples across stay sharp; otherwise a softer scaling, as the window does.
    const sharp = integer || Math.abs(w / frameWidth - Math.round(w / frameWidth)) < 0.01;
    canvas.classList.toggle("smooth", !sharp);
  }
  window.addEventListener("resize", layout);
  // In the kiosk's full screen the suite keeps Esc and the window keys, where
  // the browser lets a page have them (it then leaves full screen on a long Esc).
  function lockKeys() {
    if (!kiosk || !navigator.keyboard || !navigator.keyboard.lock) return;
    if (document.fullscreenElement) navigator.keyboard.lock().catch(() => {});
    else navigator.keyboard.unlock();
  }
  document.addEventListener("fullscreenchange", () => {
    document.body.classList.toggle("full", !!document.fullscreenElement);
    lockKeys();
    layout();
  });

  // What the benchmarks read: when the first screen was up, and when every
  // frame was shown.
  // Where a frame's time goes: the machine's own work between its sleeps,
  // the frames' pictures made for the page, the canvas puts, the sleeps and
  // how late the browser ended them.
  const figures = { firstScreenMs: null, frameTimes: [], shown: 0, dropped: 0, pictureMs: 0,
                    putMs: 0, sleeps: 0, sleptMs: 0, lateMs: 0, startMs: null, endMs: null };
  function showFrame(rgba, width, height) {
    const from = performance.now();
    if (report && figures.frameTimes.length < 100000) figures.frameTimes.push(from);
    if (width !== frameWidth || height !== frameHeight || !frame) {
      frameWidth = width;
      frameHeight = height;
      canvas.width = width;
      canvas.height = height;
      frame = context.createImageData(width, height);
      layout();
    }
    frame.data.set(rgba);
    context.putImageData(frame, 0, 0);
    figures.putMs += performance.now() - from;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      if (!kiosk) document.exitFullscreen();
    } else {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }
  document.getElementById("full").onclick = toggleFullscreen;

  // F12: a picture of the screen as shown, at 4:3, saved as a PNG download.
  function screenshot() {
    const shot = document.createElement("canvas");
    const k = Math.max(1, Math.round(960 / frameWidth));
    shot.width = frameWidth * k;
    shot.height = Math.round(shot.width * 3 / 4);
    const c = shot.getContext("2d");
    c.imageSmoothingEnabled = false;
    c.drawImage(canvas, 0, 0, shot.width, shot.height);
    shot.toBlob((blob) => {
      const a = document.createElement("a");
      const t = new Date();
      const pad = (n) => String(n).padStart(2, "0");
      a.download = "playdisk-" + t.getFullYear() + pad(t.getMonth() + 1) + pad(t.getDate()) +
        "-" + pad(t.getHours()) + pad(t.getMinutes()) + pad(t.getSeconds()) + ".png";
      a.href = URL.createObjectURL(blob);
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 1000);
    }, "image/png");
  }
  document.getElementById("shot").onclick = screenshot;

  // Input ends the machine's sleep at once.
  function wake() { if (module && module.playdiskWake) module.playdiskWake(); }

  // ---- The keyboard -----------------------------------------------------------------
  // The browser's key to the PC's scan code; 0x100 marks the keys a PC's
  // enhanced keyboard sends with a prefix (the arrows beside the keypad).
  const scanCodes = {
    Escape: 0x01, Digit1: 0x02, Digit2: 0x03, Digit3: 0x04, Digit4: 0x05, Digit5: 0x06,
    Digit6: 0x07, Digit7: 0x08, Digit8: 0x09, Digit9: 0x0A, Digit0: 0x0B, Minus: 0x0C,
    Equal: 0x0D, Backspace: 0x0E, Tab: 0x0F, KeyQ: 0x10, KeyW: 0x11, KeyE: 0x12, KeyR: 0x13,
    KeyT: 0x14, KeyY: 0x15, KeyU: 0x16, KeyI: 0x17, KeyO: 0x18, KeyP: 0x19,
    BracketLeft: 0x1A, BracketRight: 0x1B, Enter: 0x1C, ControlLeft: 0x1D, KeyA: 0x1E,
    KeyS: 0x1F, KeyD: 0x20, KeyF: 0x21, KeyG: 0x22, KeyH: 0x23, KeyJ: 0x24, KeyK: 0x25,
    KeyL: 0x26, Semicolon: 0x27, Quote: 0x28, Backquote: 0x29, ShiftLeft: 0x2A,
    Backslash: 0x2B, IntlBackslash: 0x2B, KeyZ: 0x2C, KeyX: 0x2D, KeyC: 0x2E, KeyV: 0x2F,
    KeyB: 0x30, KeyN: 0x31, KeyM: 0x32, Comma: 0x33, Period: 0x34, Slash: 0x35,
    ShiftRight: 0x36, NumpadMultiply: 0x37, AltLeft: 0x38, Space: 0x39, CapsLock: 0x3A,
    F1: 0x3B, F2: 0x3C, F3: 0x3D, F4: 0x3E, F5: 0x3F, F6: 0x40, F7: 0x41, F8: 0x42,
    F9: 0x43, F10: 0x44, NumLock: 0x45, ScrollLock: 0x46, Numpad7: 0x47, Numpad8: 0x48,
    Numpad9: 0x49, NumpadSubtract: 0x4A, Numpad4: 0x4B, Numpad5: 0x4C, Numpad6: 0x4D,
    NumpadAdd: 0x4E, Numpad1: 0x4F, Numpad2: 0x50, Numpad3: 0x51, Numpad0: 0x52,
    NumpadDecimal: 0x53,
    NumpadEnter: 0x11C, ControlRight: 0x11D, NumpadDivide: 0x135, AltRight: 0x138,
    Home: 0x147, ArrowUp: 0x148, PageUp: 0x149, ArrowLeft: 0x14B, ArrowRight: 0x14D,
    End: 0x14F, ArrowDown: 0x150, PageDown: 0x151, Insert: 0x152, Delete: 0x153,
  };
  // The shift states as the PC's BIOS keeps them: which Shift is held is the
  // page's to remember, the locks are the browser's.
  const held = new Set();
  function shifts(e) {
    const lock = (name) => e.getModifierState && e.getModifierState(name);
    let right = held.has("ShiftRight"), left = held.has("ShiftLeft");
    if (e.shiftKey && !right && !left) left = true;
    return (right ? 0x01 : 0) | (left ? 0x02 : 0) | (e.ctrlKey ? 0x04 : 0) |
      (e.altKey ? 0x08 : 0) | (lock("ScrollLock") ? 0x10 : 0) | (lock("NumLock") ? 0x20 : 0) |
      (lock("CapsLock") ? 0x40 : 0);
  }
  // The page's own keys, as the window's: in the kiosk only Ctrl+Alt+Q.
  function pageKey(e) {
    const c = e.code;
    if (e.ctrlKey && e.altKey && c === "KeyQ") { module && module._web_power_off(); wake(); return true; }
    if (kiosk) return false;
    if ((c === "F11" && !e.ctrlKey) || (c === "Enter" && e.altKey)) { toggleFullscreen(); return true; }
    if (c === "F11" && e.ctrlKey) { integer = !integer; keep("whole", integer); layout(); return true; }
    if (c === "F10" && e.ctrlKey) { module && module._web_next_look(); wake(); return true; }
    if (c === "F12" && e.ctrlKey) { toggleSound(); return true; }
    if (c === "F12") { screenshot(); return true; }
    return false;
  }
  function key(e, down) {
    startSound();
    if (down && pageKey(e)) { e.preventDefault(); return; }
    if (["F11", "F12"].includes(e.code)) { e.preventDefault(); return; }
    if (down) held.add(e.code);
    else held.delete(e.code);
    const scan = scanCodes[e.code];
    if (!scan || !module) return;
    // Keys the PC takes are the PC's: Tab, F1, Backspace ... stay in the page.
    e.preventDefault();
    const typed = e.key && e.key.length === 1 ? e.key.charCodeAt(0) : 0;
    module._web_key(scan, down ? 1 : 0, shifts(e), typed);
    wake();
  }
  window.addEventListener("keydown", (e) => key(e, true));
  window.addEventListener("keyup", (e) => key(e, false));
  window.addEventListener("blur", () => held.clear());

  // ---- The mouse ------------------------------------------------------------------------
  let buttons = 0;
  function mouse(e) {
    if (!module) return;
    const r = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * 640 / r.width);
    const y = Math.floor((e.clientY - r.top) * 200 / r.height);
    module._web_mouse(x, y, buttons);
    wake();
  }
  canvas.addEventListener("pointermove", mouse);
  canvas.addEventListener("pointerdown", (e) => {
    startSound();
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);
    buttons |= e.button === 2 ? 2 : e.button === 0 ? 1 : 0;
    mouse(e);
    e.preventDefault();
  });
  canvas.addEventListener("pointerup", (e) => {
    buttons &= ~(e.button === 2 ? 2 : e.button === 0 ? 1 : 0);
    mouse(e);
  });
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // ---- The speaker -------------------------------------------------------------------
  // A square wave at the programmed frequency, through the window's low-pass
  // and volume, timed from the machine clock.
  const volume = Math.min(100, Math.max(0, parseInt(params.get("volume") ?? "80", 10))) / 100;
  let muted = params.has("mute") ? ["yes", "1", "true", ""].includes(params.get("mute"))
                                  : kept.mute === true;
  let audio = null;
  const soundButton = document.getElementById("sound");
  function showSound() { soundButton.textContent = muted ? "Sound on" : "Sound off"; }
  showSound();
  soundButton.onclick = () => toggleSound();
  function toggleSound() {
    muted = !muted;
    if (!params.has("mute")) keep("mute", muted);
    showSound();
    startSound();
    if (audio) audio.master.gain.setTargetAtTime(muted ? 0 : volume * 0.25, audio.ctx.currentTime, 0.01);
  }
  // Browsers give sound and full screen only after the child's first key or
  // click; full screen asked for (fullscreen=yes) comes then.
  let gestured = false;
  function startSound() {
    if (!gestured) {
      gestured = true;
      if (["yes", "1", "true", ""].includes(params.get("fullscreen") ?? "no") && !document.fullscreenElement)
        document.documentElement.requestFullscreen().catch(() => {});
    }
    if (audio || params.has("headless")) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const ctx = new Context();
    const osc = ctx.createOscillator();
    osc.type = "square";
    const tone = ctx.createGain();
    tone.gain.value = 0;
    const low1 = ctx.createBiquadFilter();
    low1.type = "lowpass";
    low1.frequency.value = 5000;
    low1.Q.value = 0.5;
    const master = ctx.createGain();
    master.gain.value = muted ? 0 : volume * 0.25;
    osc.connect(tone).connect(low1).connect(master).connect(ctx.destination);
    osc.start();
    // The voice's clips go through the same volume and mute. As in the
    // window, a tone peaks at 0.12 and the clips at full scale, so speech
    // stands as loud as the tones beside it.
    const voices = ctx.createGain();
    voices.gain.value = 4;
    voices.connect(master);
    audio = { ctx, osc, tone, master, voices, anchorMs: null, anchorTime: 0, clip: null };
  }
  // A clip of the sound device: it starts as soon as it can, or where the
  // last one ended when it follows it in machine time, so words join up.
  function voice(machineMs, bytes, rate) {
    if (!audio || bytes.length === 0) return;
    const buffer = audio.ctx.createBuffer(1, bytes.length, rate);
    const data = buffer.getChannelData(0);
    for (let i = 0; i < bytes.length; ++i) data[i] = (bytes[i] - 128) / 128;
    const source = audio.ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.voices);
    const now = audio.ctx.currentTime;
    const last = audio.clip;
    let t = now + 0.05;
    if (last && Math.abs(last.endMs - machineMs) < 0.5 && last.endTime > now) t = last.endTime;
    source.start(t);
    const seconds = bytes.length / rate;
    audio.clip = { source, startMs: machineMs, startTime: t, endMs: machineMs + seconds * 1000,
                   endTime: t + seconds };
  }
  // The clip that began last ends at machineMs: cut when that is early.
  function voiceEnd(machineMs) {
    const clip = audio && audio.clip;
    if (!clip || machineMs >= clip.endMs - 0.5) return;
    const at = clip.startTime + Math.max(0, machineMs - clip.startMs) / 1000;
    clip.source.stop(Math.max(at, audio.ctx.currentTime));
    clip.endMs = machineMs;
    clip.endTime = at;
  }
  function speaker(machineMs, hz) {
    if (!audio) return;
    const now = audio.ctx.currentTime, latency = 0.05;
    let t = audio.anchorMs === null ? 0 : audio.anchorTime + (machineMs - audio.anchorMs) / 1000;
    // Late, or far ahead: start the schedule again from here.
    if (audio.anchorMs === null || t < now || t > now + 0.5) {
      audio.anchorMs = machineMs;
      audio.anchorTime = now + latency;
      t = audio.anchorTime;
    }
    if (hz > 0) audio.osc.frequency.setValueAtTime(hz, t);
    audio.tone.gain.setTargetAtTime(hz > 0 ? 0.48 : 0, t, 0.001);
  }

  // ---- The child's files --------------------------------------------------------------
  // One write to the browser's storage at a time, each after the one before:
  // a caller's promise ends when what it asked to keep is kept.
  let keeping = Promise.resolve();
  let changed = false;
  // Every change to a file goes through these: only then is there anything to keep.
  function watchChanges(FS) {
    for (const name of ["rename", "unlink", "rmdir", "mkdir", "truncate", "write"]) {
      const original = FS[name];
      FS[name] = function () { changed = true; return original.apply(this, arguments); };
    }
  }
  function keepFiles() {
    if (!module || !changed) return keeping;
    changed = false;
    keeping = keeping.then(() => new Promise((resolve) => {
      module.FS.syncfs(false, (err) => {
        if (err) console.warn("playdisk: the child's files were not kept:", err);
        resolve();
      });
    }));
    return keeping;
  }
  setInterval(() => { if (!ended) keepFiles(); }, 2000);
  document.addEventListener("visibilitychange", () => { if (document.hidden) keepFiles(); });
  // A painting or a page not saved yet: the browser asks "Leave site?" first.
  window.addEventListener("beforeunload", (e) => {
    if (module && module._web_unsaved_work && module._web_unsaved_work()) {
      e.preventDefault();
      e.returnValue = "";
    }
  });
  window.addEventListener("pagehide", () => keepFiles());

  // ---- The voice clips ---------------------------------------------------------------
  // They come apart from the disk's package (voices.tar beside it), once the
  // first screen is up, so a first visit on a slow line waits only for what
  // the first screen needs. They go into the child's copy of the disk, where
  // the programs look again for clips they did not find at their start, and
  // stay there (and in the kept site) for the visits after. A clip already
  // there with the same bytes is not written again.
  const voicesFolder = "/child/playdisk/voice";
  let voicesComing = null;
  function tarFiles(bytes) {
    const files = [];
    const text = (at, length) => {
      let end = at;
      while (end < at + length && bytes[end] !== 0) end++;
      return new TextDecoder().decode(bytes.subarray(at, end));
    };
    for (let at = 0; at + 512 <= bytes.length && bytes[at] !== 0;) {
      const name = text(at, 100), size = parseInt(text(at + 124, 12).trim() || "0", 8);
      const type = bytes[at + 156];
      if (!(size >= 0) || at + 512 + size > bytes.length) break;  // cut short: what came is kept
      if (type === 0x30 || type === 0) files.push({ name, data: bytes.subarray(at + 512, at + 512 + size) });
      at += 512 + Math.ceil(size / 512) * 512;
    }
    return files;
  }
  function sameBytes(FS, path, data) {
    try {
      const had = FS.readFile(path);
      return had.length === data.length && had.every((b, i) => b === data[i]);
    } catch (e) {
      return false;
    }
  }
  function bringVoices() {
    if (voicesComing) return voicesComing;
    voicesComing = (async () => {
      if (params.get("voices") === "no") return;
      const FS = module.FS;
      const files = tarFiles(await fetchPacked("voices.tar"));
      // Only plain clip names go in: nothing from the file can reach another folder.
      const clips = files.filter((f) => /^voice\/[a-z0-9_]{1,8}\.say$/.test(f.name));
      if (clips.length === 0) return;
      FS.mkdirTree(voicesFolder);
      for (const f of clips) {
        const path = voicesFolder + "/" + f.name.slice("voice/".length);
        if (!sameBytes(FS, path, f.data)) FS.writeFile(path, f.data);
      }
    })().catch((e) => console.warn("playdisk: the voices did not come:", e));
    return voicesComing;
  }

  // ---- What a test reads: the run's files, sent back where it says --------------------
  async function sendReport(status, text) {
    if (!report || !/^\/[\w\/-]*$/.test(report)) return;
    const FS = module.FS;
    for (const name of FS.readdir("/out")) {
      if (name === "." || name === "..") continue;
      const data = FS.readFile("/out/" + name);
      await fetch(report + "/file/" + encodeURIComponent(name), { method: "POST", body: data });
    }
    await fetch(report + "/file/figures.json", { method: "POST", body: JSON.stringify(figures) });
    await fetch(report + "/done", { method: "POST", body: JSON.stringify({ status, text }) });
  }

  // ---- The site kept for offline --------------------------------------------------------
  // The service worker keeps the whole site; it is registered once the first
  // screen is up, so on a slow line it does not share the line with the load.
  // At each start with the network, a new version of the site is fetched whole
  // first and the page starts again on it, before any work is done.
  const offlineOk = "serviceWorker" in navigator && window.isSecureContext;
  let siteKept = Promise.resolve();
  function keepSite() {
    if (!offlineOk) return;
    siteKept = navigator.serviceWorker.register("sw.js")
      .then(() => navigator.serviceWorker.ready)
      .catch((e) => console.warn("playdisk: the site is not kept for offline:", e));
  }
  async function newVersionFirst() {
    if (!offlineOk || !navigator.serviceWorker.controller) return false;
    // Where the browser knows it is offline the kept version plays at once.
    if (navigator.onLine === false) return false;
    try {
      const reg = await navigator.serviceWorker.getRegistration();
      if (!reg) return false;
      // Offline, or a line that does not answer: the kept version plays.
      await Promise.race([reg.update(), new Promise((_, fail) => setTimeout(fail, 4000))]);
      const worker = reg.installing || reg.waiting;
      if (!worker) return false;
      say("A new version of Playdisk is coming...", false);
      return await new Promise((resolve) => {
        const check = () => {
          if (worker.state === "activated") resolve(true);
          else if (worker.state === "redundant") resolve(false);  // it did not come whole
        };
        worker.addEventListener("statechange", check);
        check();
      });
    } catch (e) {
      return false;
    }
  }

  async function ended_(status, text) {
    ended = true;
    figures.endMs = performance.now();
    changed = true;
    await keepFiles();
    // A test's next run may find the network gone: the site must be kept first.
    if (report) await Promise.race([siteKept, new Promise((r) => setTimeout(r, 10000))]);
    if (report) await sendReport(status, text);
    if (progress && status === 0) {
      // The report takes the page's place, to read and to print.
      const html = new TextDecoder().decode(module.FS.readFile("/out/playdisk-report.html"));
      document.open();
      document.write(html);
      document.close();
      return;
    }
    say(text ? "Playdisk stopped: " + text : "Playdisk has ended.", !kiosk || status !== 0);
  }

  // ---- Start ------------------------------------------------------------------------------
  // playdisk.js from its bytes, as if the page had named it.
  function runScript(bytes) {
    return new Promise((resolve, reject) => {
      const tag = document.createElement("script");
      tag.src = URL.createObjectURL(new Blob([bytes], { type: "text/javascript" }));
      tag.onload = () => { URL.revokeObjectURL(tag.src); resolve(); };
      tag.onerror = () => reject(new Error("playdisk.js did not run"));
      document.head.appendChild(tag);
    });
  }

  // A page that cannot start says why, and tells a test's report the same
  // (status 2, as the command gives for a bad script).
  async function refuse(text) {
    say(text, false);
    if (report && /^\/[\w\/-]*$/.test(report))
      await fetch(report + "/done", { method: "POST", body: JSON.stringify({ status: 2, text }) });
  }

  async function start() {
    layout();
    if (await newVersionFirst()) { location.reload(); return; }
    let scriptText = null;
    if (script) {
      // A plain file name beside the page: letters, digits, "_", "-" and dots,
      // not starting with a dot (so not "." or "..", which name folders).
      if (!/^[\w-][\w.-]*$/.test(script)) {
        await refuse("The script's name must be a plain file name beside the page, not \"" + script + "\".");
        return;
      }
      const answer = await fetch(script);
      if (!answer.ok) { await refuse("No script named " + script + " beside the page."); return; }
      scriptText = new Uint8Array(await answer.arrayBuffer());
    }
    const [js, wasm, data] = await Promise.all([coming.js, coming.wasm, coming.data]);
    await runScript(js);
    module = await createPlaydisk({
      noInitialRun: true,
      locateFile: (name) => name,
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(wasm, imports).then((r) => done(r.instance, r.module),
          (e) => say("Playdisk could not start: " + e, true));
        return {};
      },
      getPreloadedPackage: () => data.buffer,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      playdiskShowFrame: showFrame,
      playdiskSpeaker: speaker,
      playdiskVoice: voice,
      playdiskVoiceEnd: voiceEnd,
      playdiskFirstScreen: () => {
        if (figures.firstScreenMs !== null) return;
        figures.firstScreenMs = performance.now();
        document.documentElement.dataset.firstScreen = "shown";  // for tests that wait for it
        keepSite();
        bringVoices();
      },
      playdiskFrameFigures: (shown, dropped, pictureMs) => {
        figures.shown = shown;
        figures.dropped = dropped;
        figures.pictureMs = pictureMs;
      },
      playdiskSlept: (asked, slept) => {
        figures.sleeps++;
        figures.sleptMs += slept;
        figures.lateMs += Math.max(0, slept - asked);
      },
      playdiskLook: (name) => { keep(lookKey, name); },
      playdiskTitle: (name) => { document.title = "Playdisk - " + name.toUpperCase(); },
      playdiskEnded: (status, text) => { ended_(status, text); },
    });
    const FS = module.FS;
    FS.mkdir("/child");
    FS.mount(FS.filesystems.IDBFS, {}, "/child");
    FS.mkdir("/out");
    FS.mkdir("/scripts");
    if (scriptText) FS.writeFile("/scripts/" + script, scriptText);
    await new Promise((resolve) => FS.syncfs(true, (err) => {
      if (err) console.warn("playdisk: the child's files could not be read:", err);
      resolve();
    }));
    watchChanges(FS);
    // A run that logs its voice (the scenarios, which compare the log with the
    // command's) has its clips from the start, as the command has.
    if (params.has("voice-log")) await bringVoices();
    FS.chdir("/out");
    say("", false);
    canvas.focus();
    figures.startMs = performance.now();
    module.callMain(commandLine());
  }
  start().catch((e) => say("Playdisk could not start: " + e, true));
})();
