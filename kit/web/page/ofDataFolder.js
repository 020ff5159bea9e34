// The data folder beside the page: each file the build found in data/ (Module['dataFiles'], set
// by the script before this one) is fetched from the server as it is now, so a file replaced
// there is played at the next load. The fetches start as soon as this script runs, beside the
// module's own download; the game starts once every file has come, and every picture has been
// decoded by the browser (read back as RGBA rows by ofLoadPixels once its size is found within the
// budget). MP3s are kept as they came: the sound system has the browser decode each one as the
// game loads it, while the game already plays (ofSoundLoadMp3), so a long sound does not hold up
// the first frame. A file that is missing, or a picture that the browser cannot decode, is kept
// without pixels: the game shows an empty picture or reports the sound, as on the desktop.
Module['dataPictures'] = {};
Module['dataSounds'] = {};
(function () {
  function decodePicture(bytes) {
    var options = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
    return createImageBitmap(new Blob([bytes]), options).then(function (bitmap) {
      return {bitmap: bitmap, pixels: null};
    });
  }
  function load(name) {
    var path = 'data/' + name;
    // Revalidated with the server, whatever caching headers it sent (see serviceWorker.js).
    return fetch(path, {cache: 'no-cache'})
      .then(function (response) {
        return response.ok ? response.arrayBuffer() : null;
      })
      .then(function (bytes) {
        if (!bytes) return;
        if (/\.(png|jpe?g|gif|bmp|webp)$/i.test(name)) {
          return decodePicture(bytes).then(function (picture) {
            Module['dataPictures'][path] = picture;
          });
        }
        if (/\.mp3$/i.test(name)) Module['dataSounds'][path] = new Uint8Array(bytes);
      })
      .catch(function () {});
  }
  var loaded = Promise.all(Module['dataFiles'].map(load));
  Module['preRun'].push(function () {
    addRunDependency('data');
    loaded.then(function () {
      removeRunDependency('data');
    });
  });
})();
