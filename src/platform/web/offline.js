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
  // For tests: whether a worker is at work and this version's files are all kept (a cache is filled whole
  // or not at all, the page last).
  window.kentouki.offlineReady = () => navigator.serviceWorker.getRegistration()
    .then((r) => r && r.active && caches.open('kentouki-' + Module.version))
    .then((cache) => cache && cache.match(new URL('./', location.href).href))
    .then((page) => !!page);
})(Module.kt);
