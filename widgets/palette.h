#pragma once

#include <QColor>

namespace vantrel::look {

// VCL colour 10040064 ($00BBGGRR): the dark blue of the window.
inline const QColor WindowBlue{0x00, 0x33, 0x99};
inline const QColor TitleTop{0x1a, 0x4f, 0xb8};
inline const QColor TitleBottom{0x00, 0x26, 0x73};
inline const QColor PanelBlue{0x0b, 0x2a, 0x6b};
inline const QColor PanelEdge{0x4d, 0x77, 0xcc};
inline const QColor FaceUpTop{0xf2, 0xf5, 0xfa};
inline const QColor FaceUpBottom{0xc4, 0xcf, 0xe3};
inline const QColor FaceDownTop{0x0f, 0x3c, 0x8c};
inline const QColor FaceDownBottom{0x2c, 0x6c, 0xd6};
inline const QColor FaceHotTop{0xff, 0xff, 0xff};
inline const QColor FaceHotBottom{0xd9, 0xe6, 0xff};
inline const QColor FaceDisabled{0x8a, 0x93, 0xa6};
// "Off" (the design's disabled picture on a usable button) and "latched" (stay-down).
inline const QColor FaceOffTop{0x4a, 0x58, 0x78};
inline const QColor FaceOffBottom{0x33, 0x3f, 0x5c};
inline const QColor TextOff{0xb8, 0xc2, 0xd8};
inline const QColor FaceLatchedTop{0x2a, 0x4a, 0x8a};
inline const QColor FaceLatchedBottom{0x1c, 0x36, 0x6e};
inline const QColor TextDark{0x10, 0x18, 0x30};
inline const QColor TextLight{0xff, 0xff, 0xff};
inline const QColor TextDisabled{0x5a, 0x60, 0x70};
inline const QColor Accent{0xff, 0xb4, 0x00};
inline const QColor GrooveDark{0x06, 0x1a, 0x45};
inline const QColor GrooveFill{0x52, 0xab, 0xe1};
// The band-number labels and the frames of the EQ field in focus and of the others.
inline const QColor PointLabel{82, 171, 225};
inline const QColor FocusFrame{68, 134, 255};
inline const QColor PlainFrame{128, 128, 128};

}  // namespace vantrel::look
