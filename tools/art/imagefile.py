"""Writers for the image formats the game reads: PNG, BMP and the Windows
pointer (.cur). Standard library only."""

import struct
import zlib


def write_png(path, canvas):
    """Writes a canvas as an 8-bit RGBA PNG."""
    raw = canvas.to_bytes_rgba()
    stride = canvas.width * 4
    rows = bytearray()
    for y in range(canvas.height):
        rows.append(0)  # filter type: none
        rows.extend(raw[y * stride : (y + 1) * stride])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def write_bmp(path, canvas):
    """Writes a canvas as a 24-bit Windows bitmap (alpha is dropped)."""
    raw = canvas.to_bytes_rgba()
    row_size = (canvas.width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(canvas.height - 1, -1, -1):  # bitmaps are stored bottom-up
        row = bytearray()
        for x in range(canvas.width):
            i = (y * canvas.width + x) * 4
            row += bytes((raw[i + 2], raw[i + 1], raw[i]))
        row += b"\0" * (row_size - len(row))
        pixels += row
    info = struct.pack(
        "<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0
    )
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def write_cur(path, canvas, hotspot):
    """Writes a 32-bit pointer file with one image and its hotspot."""
    w, h = canvas.width, canvas.height
    raw = canvas.to_bytes_rgba()
    colour = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            i = (y * w + x) * 4
            colour += bytes((raw[i + 2], raw[i + 1], raw[i], raw[i + 3]))
    # The AND mask: 1 bit per pixel, set where the pointer is transparent,
    # each row padded to 32 bits, bottom-up like the colour data.
    mask_row = (w + 31) // 32 * 4
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(mask_row)
        for x in range(w):
            if raw[(y * w + x) * 4 + 3] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    # The bitmap header gives twice the height: colour image plus mask.
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = info + colour + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack(
        "<BBBBHHII", w % 256, h % 256, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16
    )
    with open(path, "wb") as f:
        f.write(directory + entry + image)
