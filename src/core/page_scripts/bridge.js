// The page's bridge object, window.__BULUTKUS__: the only way the page reaches the host. Its
// presence tells the page it runs in desktop mode.
//
// This file is one function expression (no statement may follow it). The host runs it in the
// page before the page's own script, called with its transport:
//   message(call)       posts {name, args} to the host and gives a promise of the answer's
//                       envelope, {ok: true, value} or {ok: false, error};
//   body(path, init)    a fetch() of the host's own origin, whose response's json() is the envelope;
//   token               this run's token, which marks the bridge's own request bodies.
(function publishBridge(message, body, token) {
  'use strict';
  const settle = (answer) => (answer.ok ? answer.value : Promise.reject(answer.error));
  const failure = (error) => Promise.reject(String(error && error.message || error));
  // A text to store travels as the body of a request to the host's own origin: far quicker than
  // a message for classes of many megabytes. The host reads only bodies that carry the token.
  const bodyCommands = ['save_state', 'save_backup'];
  const postBody = (name, text) => body('/.bridge/' + name,
    { method: 'POST', body: text, headers: { 'X-Bulutkus-Bridge': token } })
    .then((response) => response.json(), failure)
    .then(settle);
  const send = (name, args) => {
    if (bodyCommands.includes(name)) {
      const contents = args && args.contents;  // read once: a getter may answer differently
      if (typeof contents === 'string') return postBody(name, contents);
    }
    let sent;
    try {
      sent = message({ name: String(name), args: args === undefined || args === null ? {} : args });
    } catch (error) {
      return failure(error);
    }
    return sent.then(settle);
  };
  // Calls not yet answered; idle() resolves once there are none (the window waits for it before it closes).
  let inFlight = 0;
  const whenIdle = [];
  const answered = () => {
    if (--inFlight === 0) whenIdle.splice(0).forEach((resolve) => resolve());
  };
  const invoke = (name, args) => {
    const answer = send(name, args);
    inFlight++;
    answer.then(answered, answered);
    return answer;
  };
  const idle = () => (inFlight === 0 ? Promise.resolve() : new Promise((resolve) => whenIdle.push(resolve)));
  const mainWindow = Object.freeze({
    label: 'main',
    isFullscreen: () => invoke('window.isFullscreen', {}),
    setFullscreen: (fullscreen) =>
      invoke('window.setFullscreen', { fullscreen: Boolean(fullscreen) }).then(() => undefined),
  });
  Object.defineProperty(window, '__BULUTKUS__', {
    value: Object.freeze({
      core: Object.freeze({ invoke, idle }),
      window: Object.freeze({ getCurrentWindow: () => mainWindow }),
    }),
  });
})
