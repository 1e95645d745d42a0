/*
 * Gives the A4 page in points, with width and height exchanged for landscape and equal vertical
 * margins.
 */
#include "report_output/outputfiles.h"

report::PageFormat OutputPage(report::Orientation o) {
    report::PageFormat p;
    p.orientation = o;
    p.widthPt = o == report::Orientation::Landscape ? 841.9 : 595.3;
    p.heightPt = o == report::Orientation::Landscape ? 595.3 : 841.9;
    p.topMarginPt = 20;
    p.bottomMarginPt = 20;
    return p;
}
