// What the page says when the game cannot start or has ended: in words over the game, as a
// canvas that simply stops says nothing.
(function () {
  var notice = document.getElementById('notice');
  var text = document.getElementById('noticeText');
  var playAgain = document.getElementById('playAgain');

  function say(words, offerPlayAgain) {
    text.textContent = words;
    playAgain.hidden = !offerPlayAgain;
    notice.hidden = false;
    if (offerPlayAgain) playAgain.focus();
  }

  playAgain.addEventListener('click', function () {
    location.reload();
  });

  if (!Module['preinitializedWebGLContext']) {
    say('kittypen draws with WebGL, which this browser does not offer or has turned off. ' +
        'Turn it on, or try another browser, and reload.', false);
  }

  Module['onGameEnded'] = function () {
    say('The game has ended (Escape).', true);
  };
})();
