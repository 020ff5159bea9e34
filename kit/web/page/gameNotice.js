// What the page says while there is no game to see: that it is loading, that it cannot start or
// has failed (in words, as a canvas that simply stops says nothing), or that it has ended. The
// game's own buttons work only while a game runs.
(function () {
  var notice = document.getElementById('notice');
  var text = document.getElementById('noticeText');
  var playAgain = document.getElementById('playAgain');
  var gameButtons = [document.getElementById('scatter'), document.getElementById('pairForce')];
  var started = false;

  function say(words, offerPlayAgain) {
    text.textContent = words;
    playAgain.hidden = !offerPlayAgain;
    notice.hidden = false;
    if (offerPlayAgain) playAgain.focus();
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
        'Turn it on, or try another browser, and reload.', false);
  }

  // From the first frame on: the canvas shown, the notice gone, the buttons working.
  Module['onGameStarted'] = function () {
    started = true;
    Module['canvas'].classList.remove('starting');
    notice.hidden = true;
    enableGameButtons(true);
  };

  Module['onGameEnded'] = function () {
    enableGameButtons(false);
    say('The game has ended (Escape).', true);
  };

  // The game's module could not be fetched or started, or it stopped on an error.
  Module['onAbort'] = function (reason) {
    enableGameButtons(false);
    var what = reason ? ' (' + reason + ')' : '';
    say(started ? 'The game stopped on an error' + what + '.'
                : 'The game could not be loaded' + what + '. Check the connection and try again.',
        true);
  };
})();
