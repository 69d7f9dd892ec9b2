// SPDX-License-Identifier: GPL-3.0-or-later
// The page's front end: the canvas at 4:3, the PC keyboard from the browser's
// keys, the mouse, the speaker through WebAudio, full screen, the screenshot,
// the child's files in the browser's storage, and the command's options from
// the page's address.
"use strict";

(function () {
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
  function commandLine() {
    const args = [];
    let program = "menu";
    for (const [name, value] of params) {
      if (name === "program") program = value;
      else if (flags.has(name)) {
        if (value === "" || value === "yes" || value === "1" || value === "true")
          args.push("--" + name);
      } else if (valued.has(name)) args.push("--" + name, value);
      else if (name === "script" || name === "report" || name === "speaker-log") continue;
      else args.push("--" + name);  // the command's parser names what it does not know
    }
    if (script) args.push("--script", "/scripts/" + script);
    if (params.has("speaker-log")) args.push("--speaker-log", "/out/speaker.log");
    args.push(program);
    return args;
  }
  const kiosk = ["yes", "1", "true", ""].includes(params.get("kiosk") ?? "no");
  if (kiosk) document.body.classList.add("kiosk");

  // ---- The picture ----------------------------------------------------------------
  let integer = params.has("scale") || (!params.has("scale") && kept.whole === true);
  const scale = Math.max(1, parseInt(params.get("scale") || "1", 10) || 1);
  let frameWidth = 320, frameHeight = 200, frame = null;
  function layout() {
    const stage = document.getElementById("stage").getBoundingClientRect();
    let w, h;
    if (integer && !document.fullscreenElement) {
      w = 320 * scale;
      h = 240 * scale;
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
  document.addEventListener("fullscreenchange", () => {
    document.body.classList.toggle("full", !!document.fullscreenElement);
    layout();
  });

  // What the benchmarks read: when the first screen was up, and when every
  // frame was shown.
  const figures = { firstScreenMs: null, frameTimes: [], shown: 0, dropped: 0 };
  function showFrame(rgba, width, height) {
    if (report && figures.frameTimes.length < 100000) figures.frameTimes.push(performance.now());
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
    audio = { ctx, osc, tone, master, anchorMs: null, anchorTime: 0 };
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
    audio.tone.gain.setTargetAtTime(hz > 0 ? 1 : 0, t, 0.001);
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

  async function ended_(status, text) {
    ended = true;
    changed = true;
    await keepFiles();
    if (report) await sendReport(status, text);
    say(text ? "Playdisk stopped: " + text : "Playdisk has ended.", !kiosk || status !== 0);
  }

  // ---- Start ------------------------------------------------------------------------------
  // A page that cannot start says why, and tells a test's report the same
  // (status 2, as the command gives for a bad script).
  async function refuse(text) {
    say(text, false);
    if (report && /^\/[\w\/-]*$/.test(report))
      await fetch(report + "/done", { method: "POST", body: JSON.stringify({ status: 2, text }) });
  }

  async function start() {
    layout();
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
    module = await createPlaydisk({
      noInitialRun: true,
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      playdiskShowFrame: showFrame,
      playdiskSpeaker: speaker,
      playdiskFirstScreen: () => {
        if (figures.firstScreenMs !== null) return;
        figures.firstScreenMs = performance.now();
        document.documentElement.dataset.firstScreen = "shown";  // for tests that wait for it
      },
      playdiskFrameFigures: (shown, dropped) => { figures.shown = shown; figures.dropped = dropped; },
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
    FS.chdir("/out");
    say("", false);
    canvas.focus();
    module.callMain(commandLine());
  }
  start().catch((e) => say("Playdisk could not start: " + e, true));
})();
