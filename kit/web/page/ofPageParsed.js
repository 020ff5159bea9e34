// The game's script runs from the page's head, ahead of the page's own scripts, so the game waits
// for the page to be parsed: its canvas and drawing context made, and its scripts run with their
// listeners set. Without a drawing context the game does not start, and gameNotice.js says why.
Module['preRun'] = [function () {
  var parsed = document.readyState != 'loading';
  if (parsed && Module['preinitializedWebGLContext']) return;
  addRunDependency('page');
  if (parsed) return;
  document.addEventListener('DOMContentLoaded', function () {
    if (Module['preinitializedWebGLContext']) removeRunDependency('page');
  });
}];

// The canvas is shown once the game starts, to draw its first frame (page/index.html).
Module['onRuntimeInitialized'] = function () {
  Module['canvas'].classList.remove('starting');
};
