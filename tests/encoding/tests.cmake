lh_add_gtest(test_encoding
  encoding/encoding_labels_test.cpp
  encoding/encoding_sniff_test.cpp
  encoding/text_decoder_test.cpp
  encoding/utf8_blocks_test.cpp
  encoding/decoder_errors_test.cpp
  encoding/multi_byte_decoders_test.cpp
  encoding/single_byte_tables_test.cpp
  encoding/text_encoder_test.cpp
  LIBS lh_encoding lh_url)
