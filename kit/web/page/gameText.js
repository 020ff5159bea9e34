// The text the game draws in its frame ("You have N left to herd!") as the page's own text beside
// or below the game: readable however small the game is shown, and, as a polite live region, read
// out by a screen reader each time it changes. The kit hands it over only when it changes.
(function () {
  var count = document.getElementById('count');
  Module['onFrameText'] = function (text) {
    var height = count.offsetHeight;
    count.textContent = text;
    count.classList.remove('waiting');
    if (count.offsetHeight !== height) fitPage();
  };
})();
