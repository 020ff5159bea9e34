// After one visit the game plays without a network: the service worker keeps this build's files.
// Browsers offer service workers only to secure pages (HTTPS, or this machine); elsewhere the
// game simply needs the network.
if ('serviceWorker' in navigator) {
  addEventListener('load', function () {
    navigator.serviceWorker.register('serviceWorker.js').catch(function () {});
  });
}
