#!/usr/bin/python3
"""A bare WebKitGTK browser for WebKitWebDriver: each page a window with nothing but the web view,
so that a window of any size is a viewport of that size; it keeps its data and its cache, as a
player's browser does, in the folder given.
Usage (by WebKitWebDriver): webkit_shell.py DATA-FOLDER [--no-scripts] [--no-workers]"""
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import Gtk, WebKit2  # noqa: E402

scripts = "--no-scripts" not in sys.argv
workers = "--no-workers" not in sys.argv

folder = sys.argv[1]
data = WebKit2.WebsiteDataManager(base_data_directory=os.path.join(folder, "data"),
                                  base_cache_directory=os.path.join(folder, "cache"))
context = WebKit2.WebContext.new_with_website_data_manager(data)
context.set_automation_allowed(True)
settings = WebKit2.Settings(enable_javascript=scripts)
if not workers:
    features = WebKit2.Settings.get_all_features()
    for i in range(features.get_length()):
        if features.get(i).get_identifier() == "ServiceWorkers":
            settings.set_feature_enabled(features.get(i), False)


def new_view(_session):
    view = WebKit2.WebView(web_context=context, settings=settings, is_controlled_by_automation=True)
    window = Gtk.Window()
    window.add(view)
    window.set_default_size(800, 600)
    view.connect("close", lambda _view: window.destroy())
    window.show_all()
    return view


def started(_context, session):
    info = WebKit2.ApplicationInfo()
    info.set_name("webkit_shell")
    info.set_version(WebKit2.get_major_version(), WebKit2.get_minor_version(), WebKit2.get_micro_version())
    session.set_application_info(info)
    session.connect("create-web-view", new_view)


context.connect("automation-started", started)
Gtk.main()
