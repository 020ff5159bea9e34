// Shows the game as large as the window allows, whole and in its own proportions, with the page's
// controls below it or beside it, whichever leaves the game larger; refitted at every resize and
// rotation, and whenever the controls change (fitPage). Only the canvas's displayed size is set
// here: the game's world stays 1024x764, and the kit draws it at the display's resolution onto a
// backing store of the displayed size, and maps pointer positions back into it.
var fitPage = (function () {
  var game = document.getElementById('game');
  var canvas = document.getElementById('canvas');
  var controls = document.getElementById('controls');
  var gap = 8;
  // The world's size, as the page gives the canvas before the kit sizes its backing store.
  var worldWidth = canvas.width;
  var worldHeight = canvas.height;

  // The scale the game can be shown at with the controls arranged so: whole multiples only once
  // it fits at its own size, so that the pixel font stays crisp.
  function scaleFor(arrangement) {
    game.className = arrangement;
    var style = getComputedStyle(game);
    var width = game.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    var height = game.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    if (arrangement === 'below') height -= controls.offsetHeight + gap;
    else width -= controls.offsetWidth + gap;
    var scale = Math.max(0, Math.min(width / worldWidth, height / worldHeight));
    return scale >= 1 ? Math.floor(scale) : scale;
  }

  function fit() {
    var below = scaleFor('below');
    var beside = scaleFor('beside');
    var scale = Math.max(below, beside);
    game.className = beside > below ? 'beside' : 'below';
    game.style.setProperty('--game-width', Math.floor(worldWidth * scale) + 'px');
    game.style.setProperty('--game-height', Math.floor(worldHeight * scale) + 'px');
    canvas.classList.toggle('shrunk', scale < 1);
  }

  addEventListener('resize', fit);
  if (screen.orientation) screen.orientation.addEventListener('change', fit);
  fit();
  return fit;
})();
