// Pictures: the browser decodes each packed picture while the page loads, and its pixels wait in
// a canvas for ofLoadPixels (emscripten_get_preloaded_image_data). Unlike emscripten's own image
// plugin, which would keep the page from ever starting, a picture the browser cannot decode is
// kept as a file without pixels: the game shows it as an empty picture.
Module['noImageDecoding'] = true;
Module['preloadPlugins'] = (Module['preloadPlugins'] || []).concat({
  'canHandle': function (name) {
    return /\.(png|jpe?g|gif|bmp|webp)$/i.test(name);
  },
  'handle': function (bytes, name, onload) {
    var options = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
    createImageBitmap(new Blob([bytes]), options)
      .then(function (bitmap) {
        var canvas = document.createElement('canvas');
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
        // Read back once, by ofLoadPixels: kept in memory rather than on the GPU.
        canvas.getContext('2d', {willReadFrequently: true}).drawImage(bitmap, 0, 0);
        Module['preloadedImages'][name] = canvas;
      }, function () {})
      .then(function () {
        onload(bytes);
      });
  },
});
