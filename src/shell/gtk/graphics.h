#pragma once

namespace bulutkus::gtk {

// True when the machine offers no GPU render node, so every frame would be
// drawn by a software GL renderer. Compositing through such a renderer costs
// start time and a steady share of the CPU while the page animates.
bool OnlySoftwareRendering();

}  // namespace bulutkus::gtk
