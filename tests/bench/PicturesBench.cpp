// Cost of preparing and showing the compiled-in pictures: decoding a card,
// packing it into the server's layout, the whole conversion of one card and of
// every picture the table prepares, and one putImage of a card.
#include <benchmark/benchmark.h>

#include "images/Banners.h"
#include "images/CardImages.h"
#include "controls/MyImage.h"
#include "images/PaletteImage.h"
#include "images/ServerPixels.h"
#include "toolkit/DisplayConnection.h"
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

// What the table does at its first paint: 41 cards and both banners.
static void convertAllPictures(benchmark::State& state)
{
    Form* form = benchForm();
    if (!form) {
        state.SkipWithError("no X server");
        return;
    }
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
}
BENCHMARK(convertAllPictures)->Unit(benchmark::kMillisecond);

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
