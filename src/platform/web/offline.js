// The page's half of the browser backend: the service worker (sw.js) that keeps this version's files, so
// the game plays offline after a first visit; registered behind the title, so it takes nothing from the start.
(function (kt) {
  kt.keepForOffline = () => {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('offline: ' + e));
  };
  // For tests: whether this version's files are all kept (its worker is installed).
  window.kentouki.offlineReady = () => navigator.serviceWorker.getRegistration()
    .then((r) => !!(r && r.active && r.active.scriptURL.endsWith('sw.js')));
})(Module.kt);
