// Every request body the web view can send to the body transport gets an answer and the program
// lives on: WebKit's own request-body accessor ends the process when a body holds a Blob, so only
// the bridge's own requests may be read. Drives the shell's real web view, bridge script and body
// route; needs a display (ctest runs it under xvfb-run). Exit status 0: passed, 77: no display.
#include "core/commands.h"
#include "core/disk.h"
#include "core/state_store.h"
#include "gtk/bridge.h"
#include "gtk/dialogs.h"
#include "gtk/request_body.h"
#include "gtk/thread_pool.h"
#include "gtk/web_view.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Each case posts one body; `expect` is what its settled answer must be, as JSON text.
constexpr const char* kPage = R"HTML(<!doctype html><meta charset="utf-8"><script>
const invoke = window.__BULUTKUS__.core.invoke;
const settled = (promise) => promise.then((value) => ({ ok: true, value }), (error) => ({ ok: false, error: String(error) }));
const post = async (body, init = {}) => {
  try {
    const response = await fetch('/.bridge/save_state', { method: 'POST', body, ...init });
    return await response.json();
  } catch (error) {
    return { threw: error.name };
  }
};
const refused = { ok: false, error: 'a request body is taken only from the bridge' };
const formWithFile = () => { const f = new FormData(); f.append('contents', new File(['{}'], 'a.sinif')); return f; };
const formWithText = () => { const f = new FormData(); f.append('contents', '{}'); return f; };
let reads = 0;
const sly = { get contents() { reads += 1; return reads === 1 ? 'metin' : new Blob(['x']); } };
const failingStream = () => new ReadableStream({
  start(controller) { controller.enqueue(new TextEncoder().encode('{"a":')); controller.error(new Error('kesildi')); },
});
const cases = [
  ['text through invoke', () => settled(invoke('save_state', { contents: '{"className":"1-H"}' })), { ok: true, value: null }],
  ['backup through invoke', () => settled(invoke('save_backup', { contents: 'yedek ğüşiöç' })), { ok: true, value: null }],
  ['30 MB text', () => settled(invoke('save_state', { contents: 'x'.repeat(30 << 20) })), { ok: true, value: null }],
  ['getter answering a Blob the second time', () => settled(invoke('save_state', sly)), { ok: true, value: null }],
  ['Blob', () => post(new Blob(['{}'])), refused],
  ['Blob typed as text', () => post(new Blob(['{}'], { type: 'text/plain;charset=utf-8' })), refused],
  ['Blob with a guessed token', () => post(new Blob(['{}']), { headers: { 'X-Bulutkus-Bridge': '0'.repeat(32) } }), refused],
  ['File', () => post(new File(['{}'], 'a.sinif')), refused],
  ['FormData with a file', () => post(formWithFile()), refused],
  ['FormData with text', () => post(formWithText()), refused],
  ['URLSearchParams', () => post(new URLSearchParams('contents=%7B%7D')), refused],
  ['ArrayBuffer, not UTF-8', () => post(new Uint8Array([0xc3, 0x28]).buffer), refused],
  ['empty text', () => post(''), refused],
  ['no body', () => post(undefined), refused],
  ['GET', () => post(undefined, { method: 'GET' }), { ok: false, error: 'the bridge takes a request body only by POST, not by GET' }],
  ['stream failing midway', () => post(failingStream(), { duplex: 'half' }), { threw: 'NotSupportedError' }],
  ['last text through invoke', () => settled(invoke('save_state', { contents: 'son' })), { ok: true, value: null }],
];
(async () => {
  const failures = [];
  for (const [name, run, expect] of cases) {
    const got = await run();
    if (JSON.stringify(got) !== JSON.stringify(expect)) failures.push(name + ': ' + JSON.stringify(got));
  }
  window.webkit.messageHandlers.bulutkus.postMessage({ name: 'test.done', args: { failures: failures.join('\n') } });
})();
</script>)HTML";

// Reads the whole file as raw bytes. A missing or unreadable file yields empty text, which then
// fails the comparisons at the end of main.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main() {
  // gtk_init_check fails when there is no display. Returning here, before any GTK object exists,
  // gives the skip status.
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "no display: skipped\n");
    return 77;
  }
  // A fresh temporary folder means state files left by earlier runs cannot satisfy the checks at
  // the end. It is removed again after the main loop.
  char* home = g_dir_make_tmp("bulutkus-shell-test-XXXXXX", nullptr);
  const std::string data_home = home;
  g_free(home);
  const bulutkus::AppSettings& settings = bulutkus::BulutkusSettings();
  bulutkus::PosixDisk disk;
  bulutkus::gtk::ThreadPool tasks;
  bulutkus::gtk::Dialogs dialogs;
  // The App's environment lookup answers only XDG_DATA_HOME, with the temporary folder. Every
  // other variable reads as unset, so saved files land under data_home.
  const bulutkus::App app{settings, disk,
                          [&](std::string_view name) -> std::optional<std::string> {
                            if (name == "XDG_DATA_HOME") return data_home;
                            return std::nullopt;
                          },
                          dialogs, tasks};

  // The same token goes to the bridge script and to AnswerBodyRequest, so only requests made by
  // the bridge carry it. The page's "guessed token" case sends a made-up one and must be refused.
  const std::string token = bulutkus::NewBridgeToken();
  bulutkus::gtk::WebViewSettings web;
  web.scheme = "bulutkus";
  web.host = "app";
  web.entry_url = "bulutkus://app/index.html";
  web.software_only_compositing = true;
  // Every path that is not a body call, including the entry URL, gets the test page. A body call
  // is answered by AnswerBodyRequest, so the handler returns nullopt instead of a SchemeAnswer.
  bulutkus::gtk::WebView view(web, [&](WebKitURISchemeRequest* request) -> std::optional<bulutkus::gtk::SchemeAnswer> {
    if (!bulutkus::IsBodyCallPath(webkit_uri_scheme_request_get_path(request)))
      return bulutkus::gtk::SchemeAnswer{kPage, "text/html", {}};
    bulutkus::gtk::AnswerBodyRequest(request, token, app, &bulutkus::Dispatch, view);
    return std::nullopt;
  });
  // This text is replaced only when the page reports. If the page hangs until the timeout, this
  // message is what fails the run.
  std::string failures = "no report from the page within the time allowed";
  // Calls other than test.done are ignored. The failures string is empty when every case matched.
  // The JS values are freed before the main loop is left.
  bulutkus::gtk::Bridge bridge(view.content(), view.traffic(), [&](bulutkus::gtk::BridgeCall call) {
    if (call.name != "test.done") return;
    JSCValue* text = jsc_value_object_get_property(call.args, "failures");
    char* raw = jsc_value_to_string(text);
    failures = raw;
    g_free(raw);
    g_object_unref(text);
    gtk_main_quit();
  });
  // The script is added before LoadEntry, so the page finds window.__BULUTKUS__.core.invoke when
  // it runs.
  view.AddScript(bulutkus::gtk::Bridge::Script(token).c_str());
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_container_add(GTK_CONTAINER(window), view.widget());
  gtk_widget_show_all(window);
  view.LoadEntry();
  // Watchdog: quits the main loop if the page never reports. G_SOURCE_REMOVE makes it fire at most
  // once.
  g_timeout_add_seconds(120, [](gpointer) -> gboolean {
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }, nullptr);
  gtk_main();

  // The files on disk are checked after the loop. For example, data_home
  // "/tmp/bulutkus-shell-test-ab12" gives "/tmp/bulutkus-shell-test-ab12/<identifier>/". The state
  // file must hold "son" from the final case, so the refused posts did not replace it. The backup
  // must match its UTF-8 text byte for byte.
  const std::string folder = data_home + "/" + std::string(settings.identifier) + "/";
  if (FileText(folder + std::string(bulutkus::kStateFileName)) != "son") failures += "\nstate file is not the last text";
  if (FileText(folder + std::string(bulutkus::kBackupFileName)) != "yedek ğüşiöç") failures += "\nbackup is not its text";
  // The window goes before the folder is removed. Errors from remove_all are ignored, so cleanup
  // cannot change the result.
  gtk_widget_destroy(window);
  std::error_code ignored;
  std::filesystem::remove_all(data_home, ignored);
  // Failures from the page, the timeout or the file checks all end in exit status 1.
  if (!failures.empty()) {
    std::fprintf(stderr, "FAILED:\n%s\n", failures.c_str());
    return 1;
  }
  std::printf("every body was answered\n");
  return 0;
}
