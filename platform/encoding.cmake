# Page encodings: the decoders and encoders (portable, with the system's
# tables behind a small interface) and the system's ANSI encoding.
target_sources(lh_platform PRIVATE
  encoding.cpp
  utf8.cpp
  text_decoder.cpp
  utf8_decoder.cpp
  utf16_decoder.cpp
  single_byte_table.cpp
  single_byte_decoder.cpp
  system_batch.cpp
  gb18030_tables.cpp
  big5_corrections.cpp
  multi_byte_decoder.cpp
  iso2022jp_decoder.cpp
  text_encoder.cpp
  east_asian_encoders.cpp
)
if(WIN32)
  target_sources(lh_platform PRIVATE win32/code_pages.cpp win32/system_codec_win32.cpp win32/ansi_encoding_win32.cpp)
else()
  target_sources(lh_platform PRIVATE posix/system_codec_posix.cpp posix/ansi_encoding_posix.cpp)
endif()
