// png_compare REFERENCE ACTUAL: exits 0 when two PNGs of the same size match within a small
// tolerance (renderers differ in the last bits of anti-aliasing), 1 otherwise, 2 on bad input.
// A pixel differs when any channel is off by more than --threshold (default 32 of 255); the
// images match when at most --max-fraction (default 0.002) of the pixels differ.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <stb/stb_image.h>

int main(int argc, char** argv) {
    std::string ref, act;
    int threshold = 32;
    double maxFraction = 0.002;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--threshold" && i + 1 < argc)
            threshold = std::atoi(argv[++i]);
        else if (a == "--max-fraction" && i + 1 < argc)
            maxFraction = std::atof(argv[++i]);
        else if (ref.empty())
            ref = a;
        else
            act = a;
    }
    if (ref.empty() || act.empty()) {
        std::fprintf(stderr,
                     "usage: png_compare REFERENCE ACTUAL [--threshold N] [--max-fraction F]\n");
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
        long differing = 0, total = static_cast<long>(rw) * rh;
        int worst = 0;
        for (long p = 0; p < total; ++p) {
            int d = 0;
            for (int c = 0; c < 4; ++c)
                d = std::max(d, std::abs(r[p * 4 + c] - a[p * 4 + c]));
            worst = std::max(worst, d);
            differing += d > threshold;
        }
        double fraction = static_cast<double>(differing) / total;
        std::printf(
            "png_compare: %ld of %ld pixels differ (%.4f%%), largest channel difference %d\n",
            differing, total, fraction * 100, worst);
        if (fraction > maxFraction) {
            std::fprintf(stderr, "png_compare: %s does not match %s\n", act.c_str(), ref.c_str());
            result = 1;
        }
    }
    stbi_image_free(r);
    stbi_image_free(a);
    return result;
}
