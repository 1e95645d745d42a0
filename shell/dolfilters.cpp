#include "shell/dolfilters.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kProch[] = {4279, 4285, 4302, 4248, 4295, 4325, 4326, 4327, 4330};
constexpr int kNoProverki[] = {4284, 4293, 4350, 4286, 4287, 4324, 4328, 4346, 4299, 4281, 4283, 4322, 4323};

template <std::size_t N>
bool inList(const int (&list)[N], int code) {
    return std::find(std::begin(list), std::end(list), code) != std::end(list);
}

}  // namespace

bool DolProch(int cDol) {
    return inList(kProch, cDol);
}

bool DolProverki(int cDol) {
    return !DolProch(cDol) && !inList(kNoProverki, cDol);
}

bool DolFrmr(int cDol) {
    return cDol != 4323 && !DolProch(cDol);
}

bool DolProverkiFrmr(int cDol) {
    return DolProverki(cDol) && cDol != 4274 && cDol != 4301;
}
