// The game's script loads from the page's head, beside the page's own scripts, so that the game
// starts only once the page is parsed: its canvas and drawing context made, and its scripts run,
// with their listeners set and their word on whether the game can run at all.
Module['preRun'] = [function () {
  if (document.readyState != 'loading') return;
  addRunDependency('page');
  document.addEventListener('DOMContentLoaded', function () {
    removeRunDependency('page');
  });
}];
