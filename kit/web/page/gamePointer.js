// What reaches the game as its pointer: the mouse on the game, and one finger on it. The game
// knows only the mouse, so a finger becomes one: moving, it is the pointer the kitties flee;
// held still for a moment and then moved, it is a drag that drops kitties; lifted, it leaves the
// game. Touches on the game are taken before anything else sees them, so the browser neither
// scrolls, zooms, refreshes nor goes back, and GLUT's own translation (every move a drag) never
// runs; these listeners are registered before the game's.
(function () {
  var canvas = document.getElementById('canvas');
  var holdMilliseconds = 500;
  var stillDistance = 10;  // CSS pixels a held finger may wander
  var finger = null;  // the one touch that is the pointer: {id, startX, startY, last, timer, dragging}

  function sendMouse(type, x, y, buttons) {
    canvas.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, view: window, clientX: x, clientY: y, button: 0,
      buttons: buttons,
    }));
  }

  function fingerIn(touches) {
    for (var i = 0; i < touches.length; ++i) {
      if (touches[i].identifier === finger.id) return touches[i];
    }
    return null;
  }

  function startDrag() {
    finger.dragging = true;
    sendMouse('mousedown', finger.last.clientX, finger.last.clientY, 1);
  }

  function onTouchStart(event) {
    if (finger) return;  // another finger: nothing
    var touch = event.changedTouches[0];
    finger = {
      id: touch.identifier, startX: touch.clientX, startY: touch.clientY, last: touch,
      timer: setTimeout(startDrag, holdMilliseconds), dragging: false,
    };
    sendMouse('mousemove', touch.clientX, touch.clientY, 0);
  }

  function onTouchMove(event) {
    var touch = finger && fingerIn(event.changedTouches);
    if (!touch) return;
    finger.last = touch;
    var moved = Math.hypot(touch.clientX - finger.startX, touch.clientY - finger.startY);
    if (!finger.dragging && moved > stillDistance) clearTimeout(finger.timer);
    sendMouse('mousemove', touch.clientX, touch.clientY, finger.dragging ? 1 : 0);
  }

  function onTouchEnd(event) {
    var touch = finger && fingerIn(event.changedTouches);
    if (!touch) return;
    clearTimeout(finger.timer);
    if (finger.dragging) sendMouse('mouseup', touch.clientX, touch.clientY, 0);
    finger = null;
    // A lifted finger is no pointer: it leaves to far outside the game, as a mouse leaves.
    var box = canvas.getBoundingClientRect();
    sendMouse('mousemove', box.left - 100 * box.width, box.top - 100 * box.height, 0);
  }

  var handlers = {
    touchstart: onTouchStart, touchmove: onTouchMove, touchend: onTouchEnd, touchcancel: onTouchEnd,
  };
  Object.keys(handlers).forEach(function (type) {
    addEventListener(type, function (event) {
      if (event.target !== canvas) return;
      event.stopImmediatePropagation();
      event.preventDefault();
      handlers[type](event);
    }, {capture: true, passive: false});
  });

  // A press off the game is not the game's: it would start a drag there (a click on a button that
  // moves a little would drop kitties). A press on the page's buttons also leaves the keyboard's
  // focus where it was.
  addEventListener('mousedown', function (event) {
    if (event.target === canvas) return;
    event.stopImmediatePropagation();
    if (event.target.closest('button')) event.preventDefault();
  }, true);
})();
