// png_compare REFERENCE ACTUAL: exits 0 when two PNGs of the same size match within a small
// tolerance (renderers differ in the last bits of anti-aliasing), 1 otherwise, 2 on bad input.
// A pixel differs when any channel is off by more than --threshold (default 32 of 255); the
// images match when at most --max-fraction (default 0.002) of the pixels differ.
// With --min-fraction F the test is turned round: it passes only when more than F of the pixels
// differ (a change the player must see). --region X Y W H counts only the pixels of that
// rectangle (a close-up's place on the canvas).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stb/stb_image.h>

int main(int argc, char** argv) {
    std::string ref, act;
    int threshold = 32;
    double maxFraction = 0.002;
    double minFraction = -1;
    int rx = 0, ry = 0, rwide = -1, rhigh = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--threshold" && i + 1 < argc)
            threshold = std::atoi(argv[++i]);
        else if (a == "--max-fraction" && i + 1 < argc)
            maxFraction = std::atof(argv[++i]);
        else if (a == "--min-fraction" && i + 1 < argc)
            minFraction = std::atof(argv[++i]);
        else if (a == "--region" && i + 4 < argc) {
            rx = std::atoi(argv[++i]);
            ry = std::atoi(argv[++i]);
            rwide = std::atoi(argv[++i]);
            rhigh = std::atoi(argv[++i]);
        } else if (ref.empty())
            ref = a;
        else
            act = a;
    }
    if (ref.empty() || act.empty()) {
        std::fprintf(stderr,
                     "usage: png_compare REFERENCE ACTUAL [--threshold N] [--max-fraction F] "
                     "[--min-fraction F] [--region X Y W H]\n");
        return 2;
    }
    int rw, rh, rc, aw, ah, ac;
    unsigned char* r = stbi_load(ref.c_str(), &rw, &rh, &rc, 4);
    unsigned char* a = stbi_load(act.c_str(), &aw, &ah, &ac, 4);
    if (!r || !a) {
        std::fprintf(stderr, "png_compare: cannot read %s\n", !r ? ref.c_str() : act.c_str());
        stbi_image_free(r);
        stbi_image_free(a);
        return 2;
    }
    int result = 0;
    if (rw != aw || rh != ah) {
        std::fprintf(stderr, "png_compare: %s is %dx%d, %s is %dx%d\n", ref.c_str(), rw, rh,
                     act.c_str(), aw, ah);
        result = 1;
    } else {
        if (rwide < 0) {
            rwide = rw;
            rhigh = rh;
        }
        int x0 = std::clamp(rx, 0, rw), y0 = std::clamp(ry, 0, rh);
        int x1 = std::clamp(rx + rwide, x0, rw), y1 = std::clamp(ry + rhigh, y0, rh);
        long differing = 0, total = static_cast<long>(x1 - x0) * (y1 - y0);
        int worst = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                long p = static_cast<long>(y) * rw + x;
                int d = 0;
                for (int c = 0; c < 4; ++c)
                    d = std::max(d, std::abs(r[p * 4 + c] - a[p * 4 + c]));
                worst = std::max(worst, d);
                differing += d > threshold;
            }
        double fraction = total > 0 ? static_cast<double>(differing) / total : 0;
        std::printf(
            "png_compare: %ld of %ld pixels differ (%.4f%%), largest channel difference %d\n",
            differing, total, fraction * 100, worst);
        if (minFraction >= 0) {
            if (fraction <= minFraction) {
                std::fprintf(stderr, "png_compare: %s hardly differs from %s\n", act.c_str(),
                             ref.c_str());
                result = 1;
            }
        } else if (fraction > maxFraction) {
            std::fprintf(stderr, "png_compare: %s does not match %s\n", act.c_str(), ref.c_str());
            result = 1;
        }
    }
    stbi_image_free(r);
    stbi_image_free(a);
    return result;
}
