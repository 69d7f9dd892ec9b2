#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Loads a desktop entry by its id the way the GLib desktops (GNOME, Xfce,
# MATE, Cinnamon) do, from XDG_DATA_DIRS with PATH for TryExec, and prints
# what their menus take from it, one "name: value" a line.
# Status 3 when GLib's Python bindings are not installed; 1 when GLib
# refuses the entry (a menu never shows it).
import sys

try:
    import gi
    gi.require_version("Gio", "2.0")
    from gi.repository import Gio
except (ImportError, ValueError):
    print("no GLib bindings (python3-gi)")
    sys.exit(3)

try:
    info = Gio.DesktopAppInfo.new(sys.argv[1])
except TypeError:  # the bindings turn GLib's NULL into this
    info = None
if info is None:
    print("GLib refuses the entry")
    sys.exit(1)
print("name:", info.get_name())
print("commandline:", info.get_commandline())
print("should_show:", info.should_show())
print("comment:", info.get_description() or "")
print("keywords:", ";".join(info.get_keywords() or []))
print("categories:", info.get_categories() or "")
print("actions:", ";".join(info.list_actions()))
for action in info.list_actions():
    print("action", action + ":", info.get_action_name(action))
