// The page's alert(text) becomes the host's notice, which the page does not wait for. Runs after
// the bridge script, before the page's own script.
//
// This file is one function expression (no statement may follow it); the host calls it without
// arguments.
(function routeAlertsToNotices() {
  'use strict';
  const invoke = window.__BULUTKUS__.core.invoke;
  window.alert = function alert(message) {
    invoke('dialog.notice', { message: arguments.length ? String(message) : '' }).catch(() => {});
  };
})
