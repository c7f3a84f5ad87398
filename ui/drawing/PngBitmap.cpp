/*
 * Copies a PNG resource into global memory, wraps that in a stream and has GDI+ build a bitmap
 * from it. CGdiPlusBitmapOnDemand puts this off until the first Get. Throughout, the bitmap must
 * be released before the memory behind it.
 */
#include "ui/drawing/PngBitmap.h"

#include <gdiplus.h>

#include <cstring>

#include "platform/Com.h"

namespace zelk {

namespace {
constexpr wchar_t kPngType[] = L"PNG";
}

void detail::UnlockAndFree(HGLOBAL block) {
    GlobalUnlock(block);
    GlobalFree(block);
}

// Defined here, where Gdiplus::Bitmap is a complete type, as deleting it requires.
CGdiPlusBitmap::CGdiPlusBitmap() = default;
CGdiPlusBitmap::~CGdiPlusBitmap() = default;

// Without this, m_block would go first: a derived class's members are destroyed before those of
// its base.
CGdiPlusBitmapResource::~CGdiPlusBitmapResource() {
    Empty();
}

void CGdiPlusBitmapResource::Empty() {
    m_pBitmap.reset();
    m_block.Reset();
}

bool CGdiPlusBitmapResource::LoadFromResource(UINT id, HMODULE module) {
    Empty();
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), kPngType);
    if (!resource) return false;
    const DWORD size = SizeofResource(module, resource);
    const HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (size == 0 || !bytes) return false;

    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, size));
    void* copy = block ? GlobalLock(block) : nullptr;
    if (!copy) return false;
    // Takes over only once the lock has succeeded, so the unlock is always matched.
    LockedGlobal held(block.Release());
    std::memcpy(copy, bytes, size);

    ComPtr<IStream> stream;
    // FALSE leaves freeing the block to its owner, not the stream.
    if (FAILED(CreateStreamOnHGlobal(held, FALSE, stream.Put()))) return false;
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(stream.Get());
    stream.Reset();
    if (bitmap->GetLastStatus() != Gdiplus::Ok) return false;
    m_pBitmap = std::move(bitmap);
    m_block = std::move(held);
    return true;
}

Gdiplus::Bitmap* CGdiPlusBitmapOnDemand::Get(UINT id, HMODULE module) {
    if (!m_read) {
        m_read = true;
        m_resource.LoadFromResource(id, module);
    }
    return m_resource.m_pBitmap.get();
}

void CGdiPlusBitmapOnDemand::Reset() {
    m_resource.m_pBitmap.reset();
    m_read = false;
}

}  // namespace zelk
