#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace bulutkus::gtk {

// Lets WebKit's WebDriver drive the program's one web view. Made only for a run
// started with --automation: the web context then accepts an automation
// session, and every browsing context the session asks for is that same view,
// with the page, scheme and bridge of a lesson. The view must have been made
// as controlled by automation.
class Automation {
 public:
  Automation(WebKitWebContext* context, WebKitWebView* view, std::string name, std::string version);
  ~Automation();
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

 private:
  static void OnStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* OnCreateWebView(WebKitAutomationSession*, gpointer self);

  WebKitWebContext* context_;
  WebKitWebView* view_;
  std::string name_;
  std::string version_;
};

}  // namespace bulutkus::gtk
