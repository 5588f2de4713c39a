/*
 * Turns on automation for a referenced web context and, for each session it starts, gives the
 * session the program's name and version and hands back the existing view whenever it asks for a
 * new one. Handlers connected with this object as data are disconnected before the context is
 * released.
 */
#include "automation.h"

#include <cstdio>
#include <utility>

namespace bulutkus::gtk {

Automation::Automation(WebKitWebContext* context, WebKitWebView* view, std::string name, std::string version)
    : context_(WEBKIT_WEB_CONTEXT(g_object_ref(context))),
      view_(view),
      name_(std::move(name)),
      version_(std::move(version)) {
  webkit_web_context_set_automation_allowed(context_, TRUE);
  g_signal_connect(context_, "automation-started", G_CALLBACK(OnStarted), this);
}

Automation::~Automation() {
  g_signal_handlers_disconnect_by_data(context_, this);
  g_object_unref(context_);
}

void Automation::OnStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  auto* automation = static_cast<Automation*>(self);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, automation->name_.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  // Parts missing or not parsed stay 0, so a version of 2.5 is reported as 2.5.0.
  std::sscanf(automation->version_.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(OnCreateWebView), self);
}

// The session never gets a window of its own: it drives the one the teacher sees.
WebKitWebView* Automation::OnCreateWebView(WebKitAutomationSession*, gpointer self) {
  return static_cast<Automation*>(self)->view_;
}

}  // namespace bulutkus::gtk
