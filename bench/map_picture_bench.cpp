// The map view as a picture against plain baselines, in one run:
// composing the 640 x 480 graphics screen (framebuffer plus text) against a
// copy of the framebuffer (a render that does nothing), the whole map view
// of a sample scenario (evaluate, draw, compose) against loading the same
// document, and the PNG encoding against compressing the same pixels with
// zlib alone.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>

#include "scenedit/map/map_picture.h"
#include "toolkit/display.h"
#include "toolkit/picture.h"
#include "toolkit/png_image.h"

#define SAMPLE_SCENARIOS_NO_MAIN
#include "tools/sample_scenarios.cpp"

namespace {

// A graphics screen like the map view: a grid of outlines on the left, 30
// rows of panel text on the right.
toolkit::Display MapLikeDisplay() {
  toolkit::Display display;
  display.SetMode(toolkit::ScreenKind::kGraphics, 80, 30);
  for (int y = 0; y < 448; y += 7) {
    for (int x = 0; x < 448; x += 7) display.Box(x, y, x + 5, y + 5, 7);
  }
  for (int row = 1; row <= 30; ++row) {
    const std::string text = "Row " + std::to_string(row) + " of the panel text";
    for (std::size_t i = 0; i < text.size(); ++i) {
      display.Put(row, 59 + static_cast<int>(i),
                  toolkit::Cell{static_cast<std::uint8_t>(text[i]), 15, 0, false});
    }
  }
  return display;
}

orvane::ScenarioDocument SampleDocument() {
  orvane::ScenarioDocument document;
  for (const SampleFile& file : SampleScenarioFiles()) {
    if (file.name == "SCENA004.INI") {
      document.fileName = file.name;
      orvane::LoadDocument(document, file.bytes);
    }
  }
  return document;
}

void BM_BaselineCopyFramebuffer(benchmark::State& state) {
  const toolkit::Display display = MapLikeDisplay();
  for (auto _ : state) {
    toolkit::Picture picture{640, 480, std::vector<std::uint8_t>(640 * 480)};
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x)
        picture.pixels[static_cast<std::size_t>(y) * 640 + x] = display.GetPixel(x, y);
    }
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_BaselineCopyFramebuffer);

void BM_ComposeGraphicsScreen(benchmark::State& state) {
  const toolkit::Display display = MapLikeDisplay();
  for (auto _ : state) {
    toolkit::Picture picture = toolkit::ComposeGraphicsScreen(display);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_ComposeGraphicsScreen);

void BM_BaselineLoadDocument(benchmark::State& state) {
  for (auto _ : state) {
    orvane::ScenarioDocument document = SampleDocument();
    benchmark::DoNotOptimize(&document);
  }
}
BENCHMARK(BM_BaselineLoadDocument);

void BM_ComposeMapView(benchmark::State& state) {
  const orvane::ScenarioDocument document = SampleDocument();
  for (auto _ : state) {
    orvane::MapPicture view = orvane::ComposeMapView(document);
    benchmark::DoNotOptimize(&view);
  }
}
BENCHMARK(BM_ComposeMapView);

void BM_BaselineDeflatePixels(benchmark::State& state) {
  const toolkit::Picture picture = toolkit::ComposeGraphicsScreen(MapLikeDisplay());
  std::vector<Bytef> out(compressBound(picture.pixels.size()));
  for (auto _ : state) {
    uLongf size = out.size();
    compress2(out.data(), &size, picture.pixels.data(), picture.pixels.size(),
              Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_BaselineDeflatePixels);

void BM_EncodePng(benchmark::State& state) {
  const toolkit::Picture picture = toolkit::ComposeGraphicsScreen(MapLikeDisplay());
  for (auto _ : state) {
    std::vector<std::uint8_t> png = toolkit::EncodePng(picture, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(png.data());
  }
}
BENCHMARK(BM_EncodePng)->Arg(1)->Arg(4);

}  // namespace

BENCHMARK_MAIN();
