// Pictures stored as resources of the type "PNG", as GDI+ bitmaps for the pages that draw with GDI+.
// GDI+ reads the image from a stream over a copy of the resource bytes, so the copy lives as long as
// the bitmap.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/Owner.h"

namespace Gdiplus {
class Bitmap;
}

namespace zelk {

namespace detail {
void UnlockAndFree(HGLOBAL block);
}
// A movable global memory block, and one that is held locked.
using GlobalBlock = Owner<HGLOBAL, &GlobalFree>;
using LockedGlobal = Owner<HGLOBAL, &detail::UnlockAndFree>;

class CGdiPlusBitmap {
  public:
    CGdiPlusBitmap();
    CGdiPlusBitmap(const CGdiPlusBitmap&) = delete;
    CGdiPlusBitmap& operator=(const CGdiPlusBitmap&) = delete;
    virtual ~CGdiPlusBitmap();

    // Null while empty.
    std::unique_ptr<Gdiplus::Bitmap> m_pBitmap;
};

class CGdiPlusBitmapResource : public CGdiPlusBitmap {
  public:
    CGdiPlusBitmapResource() = default;
    // The bitmap goes before the bytes it reads from.
    ~CGdiPlusBitmapResource() override;

    // Replaces what was loaded with the "PNG" resource of the id; false, and empty, when none was made.
    bool LoadFromResource(UINT id, HMODULE module);

  private:
    void Empty();

    LockedGlobal m_block;
};

// A "PNG" resource read when it is first asked for, so that a page that may never show it does not read
// it at start-up; one that cannot be read is not tried again until the picture is let go.
class CGdiPlusBitmapOnDemand {
  public:
    // The picture of the resource id; null when it cannot be read.
    Gdiplus::Bitmap* Get(UINT id, HMODULE module);
    void Reset();

  private:
    CGdiPlusBitmapResource m_resource;
    bool m_read = false;
};

}  // namespace zelk
