/*
 * Builds a QPalette from a fixed table of colour roles, giving the active and inactive groups one
 * colour and the disabled group its own.
 */
#include "platform/LightPalette.h"

#include <array>

namespace pindrax {

QPalette lightPalette()
{
    struct Role {
        QPalette::ColorRole role;
        QRgb active, disabled;  // inactive windows look like active ones
    };
    // The size must match the rows. A spare entry would be all zeros, and role 0 is WindowText, so
    // the loop would overwrite the text colour with a fully transparent one.
    static constexpr std::array<Role, 20> roles = {{
        {QPalette::WindowText, 0xff000000, 0xffbebebe},
        {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},
        {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
        {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, 0xffbebebe},
        {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, 0xffbebebe},
        {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},
        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff2670a6, 0xff919191},
        {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},
        {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
        {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    }};
    QPalette palette;
    for (const Role &r : roles) {
        // fromRgba keeps the top byte as alpha, which a QColor constructed straight from a QRgb
        // ignores: PlaceholderText, 0x80000000, stays black at alpha 128 of 255 instead of turning
        // solid.
        const QColor active = QColor::fromRgba(r.active);
        palette.setColor(QPalette::Active, r.role, active);
        palette.setColor(QPalette::Inactive, r.role, active);
        palette.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
    }
    return palette;
}

}  // namespace pindrax
