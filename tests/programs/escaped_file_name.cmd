no[such]	file
