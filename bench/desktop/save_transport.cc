// How long a 20 MB classroom takes from the page's call to the host's answer:
// through the bridge's invoke (which posts the text as a request body to the
// host's own scheme; answered here by the durable write) and through a plain
// script message with reply (the command table and its durable write), against
// JSON.stringify in the page plus the durable write alone in the host.
//
//   xvfb-run -a build/release/bulutkus_save_transport_bench   (HOME/XDG_DATA_HOME: a scratch folder)
#include "core/body_call.h"
#include "core/commands.h"
#include "core/disk.h"
#include "core/state_store.h"
#include "gtk/bridge.h"
#include "gtk/call_router.h"
#include "gtk/dialogs.h"
#include "gtk/main_window.h"
#include "gtk/request_body.h"
#include "gtk/thread_pool.h"
#include "gtk/web_view.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Five rounds, each timing three things: stringify alone; stringify plus a script message whose
// reply is awaited; and the body path through invoke. For the body path, `blocked` is only the
// time until invoke returns its promise, and `body` runs until that promise settles. Changing
// className each round makes each round's text differ. The results go out through bench.report,
// which main intercepts, and the catch absorbs that call's rejection.
constexpr const char* kPage = R"HTML(<!doctype html><meta charset="utf-8"><script>
(async () => {
  const photo = 'data:image/jpeg;base64,' + 'QUJD'.repeat(1024 * 1024 / 4);
  const classroom = { className: '1-H', students: [] };
  for (let i = 0; i < 20; i++) classroom.students.push({ id: 's' + i, name: 'Öğrenci ' + i, photo, balloon: 'balon1' });
  const invoke = window.__BULUTKUS__.core.invoke;
  const rounds = [];
  for (let round = 0; round < 5; round++) {
    classroom.className = '1-H ' + round;
    const t0 = performance.now();
    const text = JSON.stringify(classroom);
    const t1 = performance.now();
    await window.webkit.messageHandlers.bulutkus.postMessage({ name: 'save_state', args: { contents: text } });
    const t2 = performance.now();
    // What one keystroke in the class-name field costs the page's thread: the
    // page's save stringifies and sends without waiting.
    const t3 = performance.now();
    const sent = invoke('save_state', { contents: JSON.stringify(classroom) });
    const blocked = performance.now() - t3;
    await sent;
    const t4 = performance.now();
    rounds.push({ bytes: text.length, stringify: t1 - t0, message: t2 - t0, body: t4 - t3, blocked });
  }
  await invoke('bench.report', { report: JSON.stringify(rounds) }).catch(() => {});
})();
</script>)HTML";

// Fractional milliseconds, so a sub-millisecond write does not read as zero.
double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
  gtk_init(nullptr, nullptr);
  const bulutkus::AppSettings& settings = bulutkus::BulutkusSettings();
  bulutkus::PosixDisk disk;
  bulutkus::gtk::ThreadPool tasks;
  bulutkus::gtk::Dialogs dialogs;
  const bulutkus::App app{settings, disk, bulutkus::ProcessEnvironment(), dialogs, tasks};

  // Overwritten by every POST, so the report shows only the last body call's durable write.
  double write_alone = 0;
  bulutkus::gtk::WebViewSettings web;
  web.scheme = "bulutkus";
  web.host = "app";
  web.entry_url = "bulutkus://app/index.html";
  web.software_only_compositing = true;
  // Only POSTs, the bridge's body calls, reach SaveState, and they reach it directly: there is no
  // token or command-name check as in AnswerBodyCall. If the body cannot be read, an empty text is
  // saved.
  bulutkus::gtk::WebView view(web, [&](WebKitURISchemeRequest* request) -> bulutkus::gtk::SchemeAnswer {
    if (std::string(webkit_uri_scheme_request_get_http_method(request)) == "POST") {
      bulutkus::gtk::RequestBodyReader reader(request);
      const bulutkus::Result<std::string> body = bulutkus::ReadBodyText(reader);
      const auto start = std::chrono::steady_clock::now();
      (void)bulutkus::SaveState(app, body ? body.value() : std::string());
      write_alone = Milliseconds(std::chrono::steady_clock::now() - start);
      // The null success envelope goes back whatever SaveState returned, so the page's await
      // always resolves.
      return {bulutkus::AnswerEnvelope(bulutkus::Answer::Null()), "application/json", {}};
    }
    // Every other request, the entry URL included, gets the bench page.
    return {kPage, "text/html", {{"Content-Type", "text/html"}}};
  });
  bulutkus::WindowSettings window_settings = settings.window;
  window_settings.inner_width = 800;
  window_settings.inner_height = 600;
  bulutkus::gtk::MainWindow window(window_settings, "bench");
  // Script messages that are not bench.report reach the router, so the script-message save_state
  // runs through the command table.
  bulutkus::gtk::CallRouter router(app, &bulutkus::Dispatch, window, view, dialogs);
  bulutkus::gtk::Bridge bridge(view.content(), view.traffic(), [&](bulutkus::gtk::BridgeCall call) {
    // The report call is never routed or answered; printing the results and quitting the main loop
    // ends the run.
    if (call.name == "bench.report") {
      // Both the property value and the converted string are new allocations, released after
      // printing.
      JSCValue* report = jsc_value_object_get_property(call.args, "report");
      char* text = jsc_value_to_string(report);
      std::printf("rounds (ms): %s\nlast durable write alone in the host: %.1f ms\n", text, write_alone);
      g_free(text);
      g_object_unref(report);
      gtk_main_quit();
      return;
    }
    router.Route(std::move(call));
  });
  // A fresh token's bridge script is added before LoadEntry, so it is in place when the entry page
  // loads.
  view.AddScript(bulutkus::gtk::Bridge::Script(bulutkus::NewBridgeToken()).c_str());
  gtk_container_add(GTK_CONTAINER(window.widget()), view.widget());
  gtk_widget_show_all(GTK_WIDGET(window.widget()));
  view.LoadEntry();
  // Returns only once bench.report calls gtk_main_quit.
  gtk_main();
  return 0;
}
