// The page's half of the browser backend: the service worker (sw.js) that keeps this version's files, so
// the game plays offline after a first visit, and the manifest that makes the page installable; both behind
// the title, so they take nothing from the start (a browser fetches the manifest's icon at once).
(function (kt) {
  kt.keepForOffline = () => {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('offline: ' + e));
  };
  // For tests: whether this version's files are all kept (its worker is installed).
  window.kentouki.offlineReady = () => navigator.serviceWorker.getRegistration()
    .then((r) => !!(r && r.active && r.active.scriptURL.endsWith('sw.js')));
})(Module.kt);
