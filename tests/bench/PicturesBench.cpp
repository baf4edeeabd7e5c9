// Cost of preparing and showing the compiled-in pictures: decoding a card,
// packing it into the server's layout, resizing it by the area filter, the
// whole conversion of one card and of every picture the table prepares (at
// scales 1, 1.8 and 3), and one putImage of a card.
#include <benchmark/benchmark.h>

#include "images/AreaFilter.h"
#include "images/Banners.h"
#include "images/CardImages.h"
#include "controls/MyImage.h"
#include "images/PaletteImage.h"
#include "images/ServerPixels.h"
#include "toolkit/DisplayConnection.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/DrawingSurface.h"
#include "toolkit/Form.h"

#include <X11/Xlib.h>

// One mapped form for the whole run; null when no X server answers.
static Form* benchForm()
{
    static Form* form = nullptr;
    static bool tried = false;
    if (tried)
        return form;
    tried = true;
    DisplayConnection* connection = new DisplayConnection("Velmarino benchmark");
    if (connection->hasFailed())
        return nullptr;
    form = new Form(nullptr);
    form->setDisplay(connection);
    form->setPosition(0, 0);
    form->setSize(200, 200);
    form->show();
    XSync(connection->getDisplay(), False);
    MyImage::probeVisual(form);
    return form;
}

static void decodeCard(benchmark::State& state)
{
    for (auto _ : state) {
        PixelBuffer rgb = decodePaletteImage(cardWidth, cardHeight, cardImages[1]);
        benchmark::DoNotOptimize(rgb.get());
    }
}
BENCHMARK(decodeCard);

static void packCard(benchmark::State& state)
{
    PixelBuffer rgb = decodePaletteImage(cardWidth, cardHeight, cardImages[1]);
    for (auto _ : state) {
        PixelBuffer pixels = packServerPixels(rgb.get(), cardWidth, cardHeight, PixelLayout());
        benchmark::DoNotOptimize(pixels.get());
    }
}
BENCHMARK(packCard);

// One card to its width at 1.8 (113) and at a maximised 2400 x 1800 window's
// 2.97 (186).
static void areaFilterCard(benchmark::State& state)
{
    PixelBuffer rgb = decodePaletteImage(cardWidth, cardHeight, cardImages[1]);
    const int width = static_cast<int>(state.range(0));
    const int height = width * cardHeight / cardWidth;
    for (auto _ : state) {
        PixelBuffer resized = areaFilter(rgb.get(), cardWidth, cardHeight, width, height);
        benchmark::DoNotOptimize(resized.get());
    }
}
BENCHMARK(areaFilterCard)->Arg(113)->Arg(186);

static ServerImage* convert(Form* form, const unsigned char* data, int width, int height)
{
    PixelBuffer rgb = decodePaletteImage(width, height, data);
    return MyImage::createServerImage(form, rgb.get(), width, height);
}

static void decodeAndConvertCard(benchmark::State& state)
{
    Form* form = benchForm();
    if (!form) {
        state.SkipWithError("no X server");
        return;
    }
    for (auto _ : state)
        MyImage::destroyServerImage(convert(form, cardImages[1], cardWidth, cardHeight));
}
BENCHMARK(decodeAndConvertCard);

// What the table does at its first paint, or when the window's size changes
// the scale: 41 cards and both banners, at the scale numerator / denominator
// of the arguments.
static void convertAllPictures(benchmark::State& state)
{
    Form* form = benchForm();
    if (!form) {
        state.SkipWithError("no X server");
        return;
    }
    setDisplayScale(ScaleFactor { static_cast<int>(state.range(0)), static_cast<int>(state.range(1)) });
    ServerImage* images[43];
    for (auto _ : state) {
        for (int i = 0; i < 41; ++i)
            images[i] = convert(form, cardImages[i], cardWidth, cardHeight);
        images[41] = convert(form, titleBanner, titleBannerWidth, titleBannerHeight);
        images[42] = convert(form, aboutBanner, aboutBannerWidth, aboutBannerHeight);
        state.PauseTiming();
        for (ServerImage* image : images)
            MyImage::destroyServerImage(image);
        state.ResumeTiming();
    }
    setDisplayScale(1);
}
BENCHMARK(convertAllPictures)
    ->Args({ 1, 1 })
    ->Args({ 9, 5 })
    ->Args({ 3, 1 })
    ->Unit(benchmark::kMillisecond);

// One putImage of a card, waited for until the server has drawn it.
static void putCardImage(benchmark::State& state)
{
    Form* form = benchForm();
    if (!form) {
        state.SkipWithError("no X server");
        return;
    }
    ServerImage* card = convert(form, cardImages[1], cardWidth, cardHeight);
    Display* display = form->getDisplay()->getDisplay();
    DrawingSurface surface(form);
    for (auto _ : state) {
        surface.putImage(10, 10, cardWidth, cardHeight, card);
        XSync(display, False);
    }
    MyImage::destroyServerImage(card);
}
BENCHMARK(putCardImage);

BENCHMARK_MAIN();
