/*
 * Both fields are zeroed whole before copying, so no bytes of earlier, longer data remain after
 * the new text.
 */
#include "symbologies/matrix/qr_family/qr_family_params.h"

#include <algorithm>

#include "plugin/strings.h"

void StoreQrFamilyData(std::span<char> data, std::span<char> enteredData, std::string_view text) {
  std::fill(data.begin(), data.end(), '\0');
  std::fill(enteredData.begin(), enteredData.end(), '\0');
  CopyUtf8Bounded(data, text);
  CopyUtf8Bounded(enteredData, text);
}

