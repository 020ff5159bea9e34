// After one visit the game plays without a network: the service worker keeps this build's files.
// Browsers offer service workers only to secure pages (HTTPS, or this machine); elsewhere the
// game simply needs the network.
//
// A new build, once the browser has fetched it, waits beside the one playing; the page offers it
// ("A new version is ready — Reload") below the game, never while a finger or a mouse button is
// down on the game (in the middle of a drag), and on that click the new build takes over and the
// page reloads into it. Left alone, it takes over once no page of the old build is open.
if ('serviceWorker' in navigator) {
  (function () {
    var offer = document.getElementById('update');
    var canvas = document.getElementById('canvas');
    var waiting = null;
    var accepted = false;
    var pressed = {};  // pointers down on the game, by id

    function offerIfReady() {
      if (!waiting || !offer.hidden || Object.keys(pressed).length) return;
      offer.hidden = false;
      fitPage();
    }

    function watch(registration) {
      function noteWaiting() {
        // Only a page that some build already serves has an old build to replace.
        if (!registration.waiting || !navigator.serviceWorker.controller) return;
        waiting = registration.waiting;
        offerIfReady();
      }
      noteWaiting();
      registration.addEventListener('updatefound', function () {
        var installing = registration.installing;
        installing.addEventListener('statechange', function () {
          if (installing.state === 'installed') noteWaiting();
        });
      });
      // A page left open for long looks for a new build whenever it is shown again.
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'visible') registration.update().catch(function () {});
      });
    }

    canvas.addEventListener('pointerdown', function (event) {
      pressed[event.pointerId] = true;
    });
    ['pointerup', 'pointercancel'].forEach(function (type) {
      addEventListener(type, function (event) {
        delete pressed[event.pointerId];
        offerIfReady();
      }, true);
    });

    document.getElementById('reload').addEventListener('click', function () {
      accepted = true;
      waiting.postMessage('take over');
    });
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (accepted) location.reload();
    });

    addEventListener('load', function () {
      navigator.serviceWorker.register('serviceWorker.js').then(watch, function () {});
    });
  })();
}
