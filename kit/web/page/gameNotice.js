// What the page says while there is no game to see: that it is loading, that it cannot start or
// has failed (in words, as a canvas that simply stops says nothing), or that it has ended. The
// game's own buttons work only while a game runs.
(function () {
  var notice = document.getElementById('notice');
  var text = document.getElementById('noticeText');
  var playAgain = document.getElementById('playAgain');
  var gameButtons = [document.getElementById('scatter'), document.getElementById('pairForce')];
  var started = false;

  // Words, and a button to load a new game (`offer`, its label) or none.
  function say(words, offer) {
    text.textContent = words;
    playAgain.hidden = !offer;
    if (offer) playAgain.textContent = offer;
    notice.hidden = false;
    if (offer) playAgain.focus();
  }

  function enableGameButtons(enabled) {
    gameButtons.forEach(function (button) {
      button.disabled = !enabled;
    });
  }

  playAgain.addEventListener('click', function () {
    location.reload();
  });

  if (!Module['preinitializedWebGLContext']) {
    say('kittypen draws with WebGL, which this browser does not offer or has turned off. ' +
        'Turn it on, or try another browser, and reload.', null);
  }

  // From the first frame on: the notice gone, the buttons working.
  Module['onGameStarted'] = function () {
    started = true;
    notice.hidden = true;
    enableGameButtons(true);
  };

  Module['onGameEnded'] = function () {
    enableGameButtons(false);
    say('The game has ended (Escape).', 'Play again');
  };

  // The game's module could not be fetched or started, or it stopped on an error.
  function failed(reason) {
    enableGameButtons(false);
    var what = reason ? ' (' + reason + ')' : '';
    say(started ? 'The game stopped on an error' + what + '.'
                : 'The game could not be loaded' + what + '. Check the connection and try again.',
        'Try again');
  }
  Module['onAbort'] = failed;
  // A module whose download fails outright is not reported otherwise.
  addEventListener('unhandledrejection', function (event) {
    if (!started) failed(event.reason && event.reason.message);
  });
  // Or failed before this script ran (ofEarlyFailure.js).
  if (Module['earlyFailure']) failed(Module['earlyFailure'].reason);
})();
