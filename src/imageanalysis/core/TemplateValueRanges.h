#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

// The ranges the template editor allows for the numbers of a template. The editor's controls
// take their limits from here, and a template read from a file is held to them before anything
// is drawn or allocated from its numbers.

template <typename T>
struct TemplateValueRange
{
    T minimum;
    T maximum;

    // The value held to the range; a value that is not a number gives the minimum.
    constexpr T clamp(T value) const
    {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(value))
                return minimum;
        }
        return std::clamp(value, minimum, maximum);
    }
};

namespace TemplateValueRanges {

// Regions and shared labels (the inspector of the template editor).
inline constexpr TemplateValueRange<int> kLabelFontSize {6, 72};
inline constexpr TemplateValueRange<int> kLineWidth {1, 50};
inline constexpr TemplateValueRange<int> kAmplifier {1, 500};  // percent
inline constexpr TemplateValueRange<double> kScale {0.0, 100.0};
inline constexpr TemplateValueRange<int> kSegmentOpacity {0, 100};  // percent
inline constexpr TemplateValueRange<double> kSymbolSize {1.0, 200.0};

// Free texts and free pictures.
inline constexpr TemplateValueRange<int> kFreeTextFontSize {6, 200};
inline constexpr TemplateValueRange<int> kFreePictureWidth {50, 4000};  // scene pixels
inline constexpr TemplateValueRange<double> kFreeTextOpacity {0.0, 1.0};

// Positions in scene pixels: far beyond any picture the editor loads, small enough that every
// sum and whole-number conversion of the drawing stays exact and in range.
inline constexpr TemplateValueRange<double> kCoordinate {-1.0e6, 1.0e6};

// Ids of groups and shared labels and their counters; an id outside is none.
inline constexpr TemplateValueRange<int> kId {1, 1000000};

} // namespace TemplateValueRanges
