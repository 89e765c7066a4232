// What the value types' decoding constructors name of the attribute log's input; attrlog/
// defines them (attrlog/<Module>In.cpp).
#pragma once

namespace Vok {
struct StreamBogon;
namespace NboAttrLog {
class In;
}  // namespace NboAttrLog
}  // namespace Vok
