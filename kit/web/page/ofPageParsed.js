// The game's script runs from the page's head, ahead of the page's own scripts, so the game waits
// for the page to be parsed: its canvas and drawing context made, and its scripts run with their
// listeners set. Without a drawing context the game does not start, and gameNotice.js says why.
// The page shows the canvas from the game's first frame on (Module['onGameStarted']).
Module['preRun'] = [function () {
  var parsed = document.readyState != 'loading';
  if (parsed && Module['preinitializedWebGLContext']) return;
  addRunDependency('page');
  if (parsed) return;
  document.addEventListener('DOMContentLoaded', function () {
    if (Module['preinitializedWebGLContext']) removeRunDependency('page');
  });
}];
