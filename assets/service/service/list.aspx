[
 {
  "Path": "/books/qv_b_eng_sub1_book01/",
  "use": true,
  "Url": "",
  "ArticleNo": "101"
 },
 {
  "Path": "/books/qv_b_eng_sub1_book02/",
  "use": true,
  "Url": "",
  "ArticleNo": "102"
 },
 {
  "Path": "/books/qv_b_eng_sub1_book03/",
  "use": true,
  "Url": "",
  "ArticleNo": "103"
 },
 {
  "Path": "/books/qv_b_eng_sub1_book04/",
  "use": true,
  "Url": "",
  "ArticleNo": "104"
 },
 {
  "Path": "/books/qv_b_eng_sub1_book05/",
  "use": true,
  "Url": "",
  "ArticleNo": "105"
 },
 {
  "Path": "/books/qv_b_eng_sub1_book06/",
  "use": true,
  "Url": "",
  "ArticleNo": "106"
 },
 {
  "Path": "/books/qv_b_eng_sub1_book07/",
  "use": true,
  "Url": "",
  "ArticleNo": "107"
 },
 {
  "Path": "/books/qv_b_eng_sub1_book08/",
  "use": true,
  "Url": "",
  "ArticleNo": "108"
 },
 {
  "Path": "/books/qv_b_eng_sub1_book09/",
  "use": true,
  "Url": "",
  "ArticleNo": "109"
 },
 {
  "Path": "/books/qv_b_eng_sub1_book10/",
  "use": true,
  "Url": "",
  "ArticleNo": "110"
 }
]
