// The Scatter and Pull together / Push apart buttons: the space bar and the 'r' key for a player
// without a keyboard. They press the keys as a keyboard would, so the game sees no difference.
// These listeners come before the game's (it starts once the page is parsed).
(function () {
  var pairForce = document.getElementById('pairForce');
  var keys = {
    scatter: {key: ' ', code: 'Space', keyCode: 32},
    pairForce: {key: 'r', code: 'KeyR', keyCode: 82},
  };

  function press(key) {
    ['keydown', 'keyup'].forEach(function (type) {
      var event = new KeyboardEvent(type, {
        key: key.key, code: key.code, keyCode: key.keyCode, which: key.keyCode, bubbles: true,
        cancelable: true, view: window,
      });
      document.dispatchEvent(event);
    });
  }

  Object.keys(keys).forEach(function (id) {
    document.getElementById(id).addEventListener('click', function () {
      press(keys[id]);
    });
  });

  // The button names what it will do. The kitties start pushing apart, and every 'r' the game
  // takes, from the button or a keyboard, turns them.
  var pulling = false;
  addEventListener('keydown', function (event) {
    if (event.keyCode !== 82 || event.shiftKey || event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    pulling = !pulling;
    pairForce.textContent = pulling ? 'Push apart' : 'Pull together';
  }, true);

  // Enter and space on a focused button work the button rather than the game; Tab and Shift+Tab
  // move through the page's controls, as on any page (the game has no use for them). Every other
  // key, Escape and 'r' among them, goes to the game wherever the focus is.
  ['keydown', 'keyup'].forEach(function (type) {
    addEventListener(type, function (event) {
      var onButton = event.target.closest && event.target.closest('button');
      if (event.key === 'Tab' || (onButton && (event.key === 'Enter' || event.key === ' '))) {
        event.stopImmediatePropagation();
      }
    }, true);
  });
})();
