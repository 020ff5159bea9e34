// Shows the game as large as the window allows, whole and in its own proportions, with the page's
// controls below it or beside it, whichever leaves the game larger; refitted at every resize and
// rotation. Only the canvas's displayed size changes: its backing store, the game's world, stays
// 1024x764, and the game maps pointer positions into it.
(function () {
  var game = document.getElementById('game');
  var canvas = document.getElementById('canvas');
  var controls = document.getElementById('controls');
  var gap = 8;

  // The scale the game can be shown at with the controls arranged so: whole multiples only once
  // it fits at its own size, so that the pixel font stays crisp.
  function scaleFor(arrangement) {
    game.className = arrangement;
    var style = getComputedStyle(game);
    var width = game.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    var height = game.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    if (arrangement === 'below') height -= controls.offsetHeight + gap;
    else width -= controls.offsetWidth + gap;
    var scale = Math.max(0, Math.min(width / canvas.width, height / canvas.height));
    return scale >= 1 ? Math.floor(scale) : scale;
  }

  function fit() {
    var below = scaleFor('below');
    var beside = scaleFor('beside');
    var scale = Math.max(below, beside);
    game.className = beside > below ? 'beside' : 'below';
    game.style.setProperty('--game-width', Math.floor(canvas.width * scale) + 'px');
    game.style.setProperty('--game-height', Math.floor(canvas.height * scale) + 'px');
    canvas.classList.toggle('shrunk', scale < 1);
  }

  addEventListener('resize', fit);
  if (screen.orientation) screen.orientation.addEventListener('change', fit);
  fit();
})();
